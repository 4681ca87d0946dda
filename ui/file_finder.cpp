/*
 * Finds one file from a typed pattern and gives back its path. The pattern is cut into drive,
 * directory and mask, the place and the mask are checked, and the search then runs in that
 * directory with the mask alone. A single match is returned at once; several go to the finder
 * dialogue, which searches again for itself. A keeper object made at the start puts the drive and
 * directory back on every way out.
 */
#include "ui/file_finder.h"

#include <string>
#include <string_view>

#include "kit/kit.h"
#include "text/basic_text.h"
#include "ui/finder_dialogue.h"
#include "ui/frames.h"

namespace ui {

namespace {

constexpr int kMessageRow = 9;

std::string WithBackslash(std::string text) {
  if (text.empty() || text.back() != '\\') text += '\\';
  return text;
}

// Whatever happens while the finder works, the drive and directory it found stay current.
class CurrentPlaceKeeper {
 public:
  CurrentPlaceKeeper() {
    std::string buffer(64, ' ');
    kit::GetCurrentDir(0, buffer);
    drive_ = std::string(1, static_cast<char>('A' + kit::GetDrive())) + ":";
    // The text is used up to its first NUL; an empty one leaves just a backslash.
    directory_ = "\\" + buffer.substr(0, buffer.find('\0'));
  }
  ~CurrentPlaceKeeper() { ChangeDir(drive_ + directory_); }
  CurrentPlaceKeeper(const CurrentPlaceKeeper&) = delete;
  CurrentPlaceKeeper& operator=(const CurrentPlaceKeeper&) = delete;

  const std::string& Drive() const { return drive_; }
  const std::string& Directory() const { return directory_; }

 private:
  std::string drive_;
  std::string directory_;
};

struct PatternParts {
  std::string drive;      // two characters or empty
  std::string directory;  // ending in a backslash, or empty
  std::string mask;
};

PatternParts SplitPattern(std::string_view pattern, const CurrentPlaceKeeper& entry) {
  std::string text(basic::Trim(pattern));
  if (text.empty()) return {entry.Drive(), WithBackslash(entry.Directory()), "*.*"};
  if (text.size() == 2 && text[1] == ':') return {text, "\\", "*.*"};
  PatternParts parts;
  if (text.size() >= 3 && text[1] == ':') {
    parts.drive = text.substr(0, 2);
    text.erase(0, 2);
    if (text.front() != '\\') text.insert(0, "\\");
  }
  // Asked before the cut, so that C:\DOS means all files in DOS and not a mask named DOS in the
  // root.
  if (IsDirectory(parts.drive + text) != 0) {
    parts.directory = WithBackslash(text);
    parts.mask = "*.*";
    return parts;
  }
  const auto lastBackslash = text.rfind('\\');
  const std::size_t maskStart = lastBackslash == std::string::npos ? 0 : lastBackslash + 1;
  parts.directory = text.substr(0, maskStart);
  parts.mask = text.substr(maskStart);
  if (parts.mask.empty()) parts.mask = "*.*";
  return parts;
}

// The name when exactly one file matches, the dialogue's choice when more do; empty when none
// or nothing was chosen.
std::string SearchCurrentDirectory(const PatternParts& parts, const std::string& entryDrive,
                                   int attr, int highlight, int& mouse) {
  std::string name(12, ' ');
  // Adding the character appends a real NUL, which adding the string literal "\0" would not.
  kit::FindFirst(0, parts.mask + '\0', name);
  if (basic::Trim(name).empty()) {
    kit::ErrorBox(kMessageRow, "No match found!", 0, mouse);
    kit::EndFind();
    return {};
  }
  const std::string first(basic::Trim(name));
  int count = 0;
  while (!basic::Trim(name).empty()) {
    ++count;
    kit::FindNext(name);
  }
  kit::EndFind();
  if (count == 1) return first;
  const std::string pathText = (parts.drive.empty() ? entryDrive : parts.drive) +
                               WithBackslash(parts.directory) + parts.mask;
  return PickFromFinderDialogue(parts.mask, ShortenedPathText(pathText), attr, highlight, mouse);
}

}  // namespace

std::string FindFile(std::string& pattern, int& attr, int& mouse) {
  // Declared ahead of the directory change, so its destructor undoes that on each return.
  const CurrentPlaceKeeper entry;
  int colour = 0;
  int mode = 0;
  DetectDisplay(colour, mode);
  if (attr == 0) attr = 112;
  const int highlight = (attr == 112 || colour == -1) ? 14 : 112;

  const PatternParts parts = SplitPattern(pattern, entry);
  // Written back before the checks, so the caller sees the completed pattern even when an error
  // box ends the search.
  pattern = parts.drive + parts.directory + parts.mask;
  const std::string place = parts.drive + parts.directory;
  if (IsDirectory(place) == 0) {
    kit::ErrorBox(kMessageRow, "Illegal drive or directory!", 0, mouse);
    return {};
  }
  if (IsLegalFileName(parts.mask) == 0) {
    kit::ErrorBox(kMessageRow, "Not a legal filename!", 0, mouse);
    return {};
  }

  // The search passes no path, so this place must be current first.
  ChangeDir(place);
  const std::string name = SearchCurrentDirectory(parts, entry.Drive(), attr, highlight, mouse);
  if (name.empty()) return {};
  return WithBackslash(basic::UpperCase(place)) + name;
}

}  // namespace ui
