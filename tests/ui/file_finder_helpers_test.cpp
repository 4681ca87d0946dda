/*
 * Checks the helpers behind the file finder: the DOS name test, the path shortener, the sort and
 * the two directory calls. The first three are tried on literal or seeded input. The directory
 * tests work inside a temporary directory made current by their fixture, and name it by its DOS
 * path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/temp_directory.h"
#include "ui/file_finder.h"

namespace {

namespace fs = std::filesystem;

TEST(IsLegalFileName, DosNamesAndMasks) {
  struct Case {
    const char* name;
    int legal;
  };
  // Legal is -1 and illegal 0. Eight characters may stand before the dot and three after it, so
  // "ABCDEFGHI" and "A.LOGS" are each one too long.
  for (const Case& c : {Case{"TERMINAT.LOG", -1},
                        Case{"*.LOG", -1},
                        Case{"A.B.C", -1},
                        Case{"*.*", -1},
                        Case{"T?RM.L?G", -1},
                        Case{"ABCDEFGH", -1},
                        Case{"ABCDEFGH.", -1},
                        Case{"ABCDEFGHI", 0},
                        Case{"ABCDEFGHI.LOG", 0},
                        Case{"A.LOGS", 0},
                        Case{"MY LOG.TXT", 0},
                        Case{" A.LOG", 0},
                        Case{"", 0},
                        Case{"A\tB", 0},
                        Case{"A+B", 0},
                        Case{"A;B", 0},
                        Case{"A\"B", 0},
                        Case{"C:A", 0},
                        Case{"\\A", 0},
                        Case{"A/B", 0},
                        Case{"[A]", 0},
                        Case{"A|B", 0},
                        Case{"A<B", 0},
                        Case{"A=B", 0},
                        Case{"A,B", 0}}) {
    EXPECT_EQ(ui::IsLegalFileName(c.name), c.legal) << '"' << c.name << '"';
  }
}

TEST(ShortenedPathText, LongPathsKeepTheDriveAndATailOfWholeNames) {
  EXPECT_EQ(ui::ShortenedPathText("C:\\ABCDEFGH\\IJKLMNOP\\*.LOG"), "C:\\...IJKLMNOP\\*.LOG");
  EXPECT_EQ(ui::ShortenedPathText("C:\\ABCDEFGH\\IJKLMNOP\\*.LOG").size(), 20u);
  EXPECT_EQ(ui::ShortenedPathText("C:\\TERMINAT\\LOGS\\*.LOG"), "C:\\TERMINAT\\LOGS\\*.LOG");
  // The 26 characters shrink to 21. Keeping "D\" as well would give 23, more than the 22 of the
  // path above that stays whole.
  EXPECT_EQ(ui::ShortenedPathText("C:\\A\\B\\C\\D\\E\\F\\G\\H\\I\\*.LOG"),
            "C:\\...E\\F\\G\\H\\I\\*.LOG");
  EXPECT_EQ(ui::ShortenedPathText("C:\\tmp\\dialsum-test-abcdef\\*.LOG"), "C:\\...*.LOG");
}

TEST(ExchangeSort, OrdersByCharacterCodes) {
  std::mt19937 random(7);
  for (std::size_t n : {0u, 1u, 2u, 3u, 9u, 10u, 37u, 100u}) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < n; ++i) {
      std::string name;
      // The bound is drawn afresh on each pass, so names have one to eight characters and long
      // ones are rare.
      for (int k = 0; k < 1 + static_cast<int>(random() % 8); ++k) {
        name += "aZ0~._\x82"[random() % 7];
      }
      names.push_back(name);
    }
    std::vector<std::string> expected = names;
    // std::string compares bytes as unsigned, so \x82 must sort after '~' even where char is
    // signed.
    std::ranges::sort(expected);
    ui::ExchangeSort(names);
    EXPECT_EQ(names, expected) << n << " names";
  }
}

// Member order matters: the other two are built from dir, and the guard is destroyed before it.
class DirectoryHelpers : public testing::Test {
 protected:
  test_support::TempDirectory dir;
  std::string dosDir = test_support::DosPathOf(dir.Path());
  test_support::CurrentDirectoryGuard inside{dir.Path()};
};

TEST_F(DirectoryHelpers, IsDirectoryAnswersWithoutMovingTheCurrentDirectory) {
  dir.AddDirectory("Logs");
  dir.AddFile("plain.txt");
  struct Case {
    std::string path;
    int answer;
  };
  // substr(2) drops the drive letter and colon, leaving a path from the root.
  for (const Case& c : {Case{dosDir, -1}, Case{dosDir + "\\", -1}, Case{dosDir + "\\LOGS\\", -1},
                        Case{dosDir.substr(2) + "\\logs", -1}, Case{"Logs", -1}, Case{"\\", -1},
                        Case{"C:\\", -1}, Case{"\\\\", -1}, Case{dosDir + "\\missing", 0},
                        Case{dosDir + "\\plain.txt", 0}, Case{"D:\\", 0}, Case{"D:", 0}}) {
    EXPECT_EQ(ui::IsDirectory(c.path), c.answer) << c.path;
    EXPECT_EQ(fs::current_path(), dir.Path()) << c.path;
  }
}

TEST_F(DirectoryHelpers, ChangeDirTakesTheDriveAndThePath) {
  dir.AddDirectory("Logs/Old");
  ui::ChangeDir("c:" + dosDir.substr(2) + "\\LOGS");
  EXPECT_EQ(fs::current_path(), dir.Path() / "Logs");
  ui::ChangeDir("old");
  EXPECT_EQ(fs::current_path(), dir.Path() / "Logs" / "Old");
  // A drive that is not there must leave the current directory alone, without an exception.
  ui::ChangeDir("D:\\");
  EXPECT_EQ(fs::current_path(), dir.Path() / "Logs" / "Old");
  ui::ChangeDir(dosDir);
  EXPECT_EQ(fs::current_path(), dir.Path());
}

}  // namespace
