// Where the help viewer finds its topic files and how it reads them. A topic file NAME.HLP is
// plain text in code page 437: the first line is the topic's title, the rest its body.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit::detail {

inline constexpr int kHelpLineWidth = 76;

struct HelpTopic {
  std::filesystem::path file;
  std::string title;
};

// The directory named by HELP, else HELP or help in the current directory, else the installed
// help directory beside the program's own bin directory, else the one of the configured prefix;
// nullopt when none of them exists.
std::optional<std::filesystem::path> FindHelpDirectory();

// Every *.HLP file of the directory, in the order of their names compared case-blind.
std::vector<HelpTopic> ListHelpTopics(const std::filesystem::path& directory);

// The file whose name is name + ".HLP" in any letter case.
std::optional<std::filesystem::path> FindHelpTopic(const std::filesystem::path& directory,
                                                   std::string_view name);

// The lines of a topic file, tabs expanded and cut to kHelpLineWidth; nullopt when unreadable.
std::optional<std::vector<std::string>> ReadHelpLines(const std::filesystem::path& file);

}  // namespace kit::detail
