// The DOS directory search and the file size of a name or a wildcard.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "kit/dos_names.h"
#include "kit/kit.h"

namespace kit {

namespace {

namespace fs = std::filesystem;

constexpr int kHiddenAttribute = 0x02;
constexpr int kDirectoryAttribute = 0x10;
constexpr std::size_t kDosNameWidth = 12;

struct Search {
  std::vector<std::string> names;
  std::size_t next = 0;
};

// FindFirst, FindNext and EndFind all work on this one search, so a second FindFirst discards a
// search still under way.
Search& CurrentSearch() {
  static Search search;
  return search;
}

struct SplitPattern {
  std::string_view directory;  // a DOS path, "C:" or empty for the current directory
  std::string_view mask;
};

// The views point into the caller's pattern and last no longer than it does. "C:\LOGS\*.TXT"
// splits into "C:\LOGS\" and "*.TXT"; "C:*.TXT" has no separator, so the cut falls after the
// colon.
SplitPattern Split(std::string_view pattern) {
  pattern = pattern.substr(0, pattern.find('\0'));
  std::size_t maskStart = pattern.find_last_of("\\/");
  maskStart = maskStart == std::string_view::npos ? 0 : maskStart + 1;
  if (maskStart == 0 && pattern.size() >= 2 && pattern[1] == ':') maskStart = 2;
  return {pattern.substr(0, maskStart), pattern.substr(maskStart)};
}

// hostName must not be empty. The status follows symbolic links, so a link to a regular file
// counts as one; an entry whose status cannot be read is skipped.
bool Wanted(const fs::path& path, const std::string& hostName, int attr) {
  if (hostName.front() == '.' && !(attr & kHiddenAttribute)) return false;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (fs::is_regular_file(status)) return true;
  return fs::is_directory(status) && (attr & kDirectoryAttribute);
}

struct Match {
  std::string dosName;
  fs::path path;
};

std::vector<Match> Matches(int attr, std::string_view pattern) {
  const SplitPattern split = Split(pattern);
  const fs::path directory = HostPath(split.directory);
  std::vector<Match> matches;
  if (directory.empty() || split.mask.empty()) return matches;
  for (DosEntry& entry : DosEntries(directory)) {
    // Joined from the host name, since a DOS alias need not exist on the host.
    fs::path path = directory / entry.hostName;
    if (DosWildcardMatches(split.mask, entry.dosName) && Wanted(path, entry.hostName, attr)) {
      matches.push_back({std::move(entry.dosName), std::move(path)});
    }
  }
  // This sort fixes the order in which FindNext hands the names out.
  std::ranges::sort(matches, {}, &Match::dosName);
  return matches;
}

void GiveNext(std::string& name) {
  Search& search = CurrentSearch();
  // Blanking first pads a short name and leaves twelve blanks once the list is used up.
  name.assign(kDosNameWidth, ' ');
  if (search.next < search.names.size()) {
    const std::string& found = search.names[search.next++];
    name.replace(0, found.size(), found);
  }
}

}  // namespace

void FindFirst(int attr, std::string_view pattern, std::string& name) {
  Search& search = CurrentSearch();
  search = {};
  // The list is complete before GiveNext overwrites name, so pattern may be a view of name itself.
  for (Match& match : Matches(attr, pattern)) search.names.push_back(std::move(match.dosName));
  GiveNext(name);
}

void FindNext(std::string& name) { GiveNext(name); }

void EndFind() { CurrentSearch() = {}; }

std::int64_t FileSize(std::string_view spec) {
  std::error_code error;
  // Without a wildcard the name goes straight to HostPath, so a dot-file named in full is
  // measured, while a wildcard passes over dot-files and directories.
  if (Split(spec).mask.find_first_of("*?") == std::string_view::npos) {
    const fs::path path = HostPath(spec);
    if (path.empty() || !fs::is_regular_file(path, error)) return 0;
    const auto size = fs::file_size(path, error);
    return error ? 0 : static_cast<std::int64_t>(size);
  }
  std::int64_t total = 0;
  for (const Match& match : Matches(0, spec)) {
    const auto size = fs::file_size(match.path, error);
    if (!error) total += static_cast<std::int64_t>(size);
  }
  return total;
}

}  // namespace kit
