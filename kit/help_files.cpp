/*
 * Finds the help directory, lists its topics and reads their text. FindHelpDirectory gives the
 * directory that the listing and the search by name take, and both of these go through the same
 * scan for .hlp files. Titles and body lines pass through one line expansion, so a title is cut in
 * the list as it is in the text. File system errors come back as empty results, not as exceptions.
 */
#include "kit/help_files.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "kit/program_directory.h"
#include "text/basic_text.h"

namespace kit::detail {
namespace {

namespace fs = std::filesystem;

constexpr int kTabWidth = 8;

bool IsDirectory(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool IsTopicFile(const fs::directory_entry& entry) {
  std::error_code error;
  return entry.is_regular_file(error) &&
         basic::LowerCase(entry.path().extension().string()) == ".hlp";
}

std::vector<fs::path> TopicFiles(const fs::path& directory) {
  std::vector<fs::path> files;
  std::error_code error;
  // A directory that cannot be opened gives an empty list, and an error part way keeps the files
  // found so far. The order is the file system's own.
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (IsTopicFile(*it)) files.push_back(it->path());
  }
  return files;
}

// The installed help directory as seen from the running program, so that an install moved to
// another prefix still finds its topics.
std::optional<fs::path> HelpDirectoryBesideProgram() {
  const std::optional<fs::path> program = ProgramDirectory();
  if (!program) return std::nullopt;
  return *program / DIALSUM_HELP_DIR_FROM_PROGRAM;
}

std::string ExpandedLine(std::string_view raw) {
  // The files are opened in binary, so a line that ends in CR LF still carries its CR here.
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  std::string line;
  for (char ch : raw) {
    if (ch == '\t') {
      // Fills up to the next multiple of 8: after "ab" a tab adds 6 blanks, after 8 characters a
      // full 8.
      line.append(kTabWidth - line.size() % kTabWidth, ' ');
    } else {
      line += ch;
    }
  }
  if (line.size() > static_cast<std::size_t>(kHelpLineWidth)) line.resize(kHelpLineWidth);
  return line;
}

std::string TopicTitle(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string firstLine;
  // A file that cannot be opened leaves the line empty, and ListHelpTopics then shows the file
  // name.
  std::getline(in, firstLine);
  return ExpandedLine(firstLine);
}

}  // namespace

std::optional<fs::path> FindHelpDirectory() {
  if (const char* named = std::getenv("HELP"); named != nullptr && *named != '\0') {
    if (IsDirectory(named)) return fs::path(named);
  }
  for (const char* local : {"HELP", "help"}) {
    if (IsDirectory(local)) return fs::path(local);
  }
  if (const auto beside = HelpDirectoryBesideProgram(); beside && IsDirectory(*beside)) {
    return beside;
  }
  if (IsDirectory(DIALSUM_HELP_DIR)) return fs::path(DIALSUM_HELP_DIR);
  return std::nullopt;
}

std::vector<HelpTopic> ListHelpTopics(const fs::path& directory) {
  std::vector<fs::path> files = TopicFiles(directory);
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    const std::string nameA = a.filename().string();
    const std::string nameB = b.filename().string();
    const std::string lowerA = basic::LowerCase(nameA);
    const std::string lowerB = basic::LowerCase(nameB);
    // Names that differ in case alone fall back to their exact spelling, so the order does not
    // depend on the directory scan.
    return lowerA != lowerB ? lowerA < lowerB : nameA < nameB;
  });
  std::vector<HelpTopic> topics;
  for (fs::path& file : files) {
    std::string title = TopicTitle(file);
    if (title.find_first_not_of(' ') == std::string::npos) title = file.filename().string();
    topics.push_back({std::move(file), std::move(title)});
  }
  return topics;
}

std::optional<fs::path> FindHelpTopic(const fs::path& directory, std::string_view name) {
  const std::string wanted = basic::LowerCase(name) + ".hlp";
  for (const fs::path& file : TopicFiles(directory)) {
    if (basic::LowerCase(file.filename().string()) == wanted) return file;
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> ReadHelpLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  for (std::string raw; std::getline(in, raw);) lines.push_back(ExpandedLine(raw));
  // Reaching the end of the file sets the eof and fail bits but not bad, so bad means a read
  // error; an empty file gives an empty list.
  if (in.bad()) return std::nullopt;
  return lines;
}

}  // namespace kit::detail
