// A fresh directory for one test, removed with everything in it afterwards, and a guard that
// makes a directory current for a while.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Creates a file (and the directories above it) holding content; returns its path.
  std::filesystem::path AddFile(const std::filesystem::path& relative,
                                std::string_view content = "");
  std::filesystem::path AddDirectory(const std::filesystem::path& relative);

 private:
  std::filesystem::path path_;
};

// "C:" and the host path in backslashes: how the program writes a path of the host tree.
std::string DosPathOf(const std::filesystem::path& hostPath);

class CurrentDirectoryGuard {
 public:
  explicit CurrentDirectoryGuard(const std::filesystem::path& directory);
  ~CurrentDirectoryGuard();
  CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
  CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace test_support
