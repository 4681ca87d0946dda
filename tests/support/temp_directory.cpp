/*
 * Gives a test its own directory tree and working directory, and undoes both in destructors. These
 * pass an error_code to the filesystem calls, so a failed cleanup is ignored instead of throwing.
 */
#include "support/temp_directory.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace test_support {

TempDirectory::TempDirectory() {
  // mkdtemp overwrites the X characters in place, so the name has to be a modifiable string.
  std::string name = (std::filesystem::temp_directory_path() / "dialsum-test-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot create " + name);
  // Resolves symbolic links, so the stored path has the same form as the one current_path reports.
  path_ = std::filesystem::canonical(name);
}

TempDirectory::~TempDirectory() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

std::filesystem::path TempDirectory::AddFile(const std::filesystem::path& relative,
                                             std::string_view content) {
  const std::filesystem::path path = path_ / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

std::filesystem::path TempDirectory::AddDirectory(const std::filesystem::path& relative) {
  const std::filesystem::path path = path_ / relative;
  std::filesystem::create_directories(path);
  return path;
}

std::string DosPathOf(const std::filesystem::path& hostPath) {
  // For example, "/tmp/a.log" becomes "C:\tmp\a.log".
  std::string path = "C:" + hostPath.string();
  std::ranges::replace(path, '/', '\\');
  return path;
}

CurrentDirectoryGuard::CurrentDirectoryGuard(const std::filesystem::path& directory)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(directory);
}

CurrentDirectoryGuard::~CurrentDirectoryGuard() {
  std::error_code error;
  std::filesystem::current_path(previous_, error);
}

}  // namespace test_support
