/*
 * Checks the translation between DOS paths and host paths in both directions, along with the
 * current directory and drive. HostPath goes from DOS to host, finding the real spelling of a name
 * on disk; GetCurrentDir goes the other way, and one test sends its answer through HostPath again.
 * The tests change the process's current directory under a guard, because relative paths and
 * GetCurrentDir depend on it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/kit.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// The current directory as the program reads it: a 64-blank buffer, cut at its NUL.
std::string CurrentDosDirectory() {
  std::string buffer(64, ' ');
  kit::GetCurrentDir(0, buffer);
  return buffer.substr(0, buffer.find('\0'));
}

class DosPaths : public testing::Test {
 protected:
  test_support::TempDirectory dir;
  // Starts with "C:\", so substr(2) drops the drive and substr(3) the root backslash too, as
  // GetCurrentDir reports it.
  std::string dosDir = test_support::DosPathOf(dir.Path());
};

// A lower-case drive, a missing drive, doubled backslashes and a closing NUL still lead to the
// same file.
TEST_F(DosPaths, HostPathTranslatesDriveSeparatorsAndCase) {
  dir.AddFile("Logs/Terminat.Log", "calls");
  const fs::path log = dir.Path() / "Logs" / "Terminat.Log";
  EXPECT_EQ(kit::HostPath(dosDir + "\\Logs\\Terminat.Log"), log);
  EXPECT_EQ(kit::HostPath("c" + dosDir.substr(1) + "\\LOGS\\TERMINAT.LOG"), log);
  EXPECT_EQ(kit::HostPath(dosDir.substr(2) + "\\\\logs\\\\terminat.log"), log);
  EXPECT_EQ(kit::HostPath(dosDir + "\\logs\\terminat.log" + '\0'), log);
  EXPECT_EQ(dialsum::ReadFileBytes(kit::HostPath(dosDir + "\\LOGS\\TERMINAT.LOG")), "calls");
  EXPECT_EQ(kit::HostPath("C:\\"), fs::path("/"));
  EXPECT_FALSE(fs::exists(kit::HostPath("D:" + dosDir.substr(2) + "\\Logs")));
}

TEST_F(DosPaths, RelativePathsStartAtTheCurrentDirectory) {
  dir.AddFile("Logs/old.log", "old");
  test_support::CurrentDirectoryGuard inside(dir.Path());
  EXPECT_EQ(kit::HostPath("LOGS\\OLD.LOG"), dir.Path() / "Logs" / "old.log");
  EXPECT_EQ(kit::HostPath("C:logs\\old.log"), dir.Path() / "Logs" / "old.log");
  EXPECT_EQ(kit::HostPath(""), dir.Path());
}

// Two files match A.Log but for case and neither exactly, so the name is kept as given, as is one
// with no match.
TEST_F(DosPaths, AmbiguousCaseAndMissingNamesStayAsSpelled) {
  dir.AddFile("a.log");
  dir.AddFile("A.LOG");
  EXPECT_EQ(kit::HostPath(dosDir + "\\A.Log"), dir.Path() / "A.Log");
  EXPECT_EQ(kit::HostPath(dosDir + "\\NEW\\x.LOG"), dir.Path() / "NEW" / "x.LOG");
}

TEST_F(DosPaths, ShortAliasesOpenTheLongNames) {
  dir.AddFile("Long Usage File.log", "long one");
  dir.AddFile("Long Usage Other.log", "other");
  dir.AddFile("Deep Folder.d/inner file.txt", "inner");
  EXPECT_EQ(dialsum::ReadFileBytes(kit::HostPath(dosDir + "\\LONGUS~1.LOG")), "long one");
  EXPECT_EQ(dialsum::ReadFileBytes(kit::HostPath(dosDir + "\\longus~2.log")), "other");
  EXPECT_EQ(kit::HostPath(dosDir + "\\DEEPFO~1.D\\INNERF~1.TXT"),
            dir.Path() / "Deep Folder.d" / "inner file.txt");
}

TEST_F(DosPaths, WildcardCharactersAreOrdinaryInAPath) {
  dir.AddFile("one.log");
  EXPECT_EQ(kit::HostPath(dosDir + "\\*.log"), dir.Path() / "*.log");
  EXPECT_FALSE(fs::exists(kit::HostPath(dosDir + "\\*.log")));
}

TEST_F(DosPaths, CurrentDirectoryAtTheRootAndBelow) {
  {
    test_support::CurrentDirectoryGuard atRoot("/");
    EXPECT_EQ(CurrentDosDirectory(), "");
  }
  dir.AddDirectory("Sub");
  test_support::CurrentDirectoryGuard inside(dir.Path() / "Sub");
  EXPECT_EQ(CurrentDosDirectory(), dosDir.substr(3) + "\\Sub");

  // The 64-byte buffer keeps its length: path, NUL, then its old blanks.
  std::string buffer(64, ' ');
  kit::GetCurrentDir(0, buffer);
  const std::string expected = dosDir.substr(3) + "\\Sub" + '\0';
  EXPECT_EQ(buffer.substr(0, expected.size()), expected);
  EXPECT_EQ(buffer.size(), 64u);
  EXPECT_EQ(buffer.find_first_not_of(' ', expected.size()), std::string::npos);

  // A buffer too short for the path grows to the path and its NUL.
  std::string small(4, ' ');
  kit::GetCurrentDir(0, small);
  EXPECT_EQ(small, expected);

  std::string ofC(64, ' ');
  // Here 0 is the current drive, 3 is C and 4 is D, which does not exist and leaves the buffer as
  // it was.
  kit::GetCurrentDir(3, ofC);
  EXPECT_EQ(ofC, buffer);
  std::string ofD(64, ' ');
  kit::GetCurrentDir(4, ofD);
  EXPECT_EQ(ofD, std::string(64, ' '));
}

// A backslash inside a host name would read as a separator in a DOS path, so the alias replaces it
// with "_".
TEST_F(DosPaths, ADirectoryNameWithABackslashIsGivenByItsAlias) {
  dir.AddDirectory("back\\slash");
  test_support::CurrentDirectoryGuard inside(dir.Path() / "back\\slash");
  const std::string current = CurrentDosDirectory();
  EXPECT_EQ(current, dosDir.substr(3) + "\\BACK_S~1");
  EXPECT_EQ(kit::HostPath("\\" + current), dir.Path() / "back\\slash");
}

TEST_F(DosPaths, ChangeDirectoryOnlyToExistingDirectories) {
  dir.AddDirectory("Logs");
  dir.AddFile("plain.txt");
  test_support::CurrentDirectoryGuard keep(dir.Path());
  EXPECT_TRUE(kit::ChangeDirectory(dosDir + "\\LOGS"));
  EXPECT_EQ(fs::current_path(), dir.Path() / "Logs");
  EXPECT_TRUE(kit::ChangeDirectory(".."));
  EXPECT_EQ(fs::current_path(), dir.Path());
  EXPECT_FALSE(kit::ChangeDirectory(dosDir + "\\missing"));
  EXPECT_FALSE(kit::ChangeDirectory(dosDir + "\\plain.txt"));
  EXPECT_FALSE(kit::ChangeDirectory("D:\\"));
  EXPECT_EQ(fs::current_path(), dir.Path());
}

// Drives count from 0 for A here, so 2 is C; choosing A changes nothing.
TEST(DosDrive, OnlyDriveCExists) {
  EXPECT_EQ(kit::GetDrive(), 2);
  kit::SetDrive(0);
  EXPECT_EQ(kit::GetDrive(), 2);
}

}  // namespace
