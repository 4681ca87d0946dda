/*
 * Tests a directory by entering it and going back, and makes a path current together with its
 * drive.
 */
#include <cctype>
#include <string>
#include <string_view>

#include "kit/kit.h"
#include "ui/file_finder.h"

namespace ui {

int IsDirectory(std::string_view path) {
  if (path.size() > 3 && path.back() == '\\') path.remove_suffix(1);
  std::string buffer(64, ' ');
  kit::GetCurrentDir(0, buffer);
  const std::string remembered = std::string(1, static_cast<char>('A' + kit::GetDrive())) + ":\\" +
                                 buffer.substr(0, buffer.find('\0'));
  if (!kit::ChangeDirectory(path)) return 0;
  kit::ChangeDirectory(remembered);
  return -1;
}

void ChangeDir(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') {
    kit::SetDrive(std::toupper(static_cast<unsigned char>(path[0])) - 'A');
  }
  kit::ChangeDirectory(path);
}

}  // namespace ui
