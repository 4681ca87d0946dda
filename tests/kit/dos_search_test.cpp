/*
 * Checks the DOS-style file search, where FindFirst takes a mask and FindNext goes on until the
 * name comes back blank, and FileSize, which adds up the files a path or mask matches. The fixture
 * fills a directory with files of different lengths, a hidden file, a long name and a directory
 * whose name matches *.LOG.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "support/temp_directory.h"

namespace {

class DosSearch : public testing::Test {
 protected:
  DosSearch() {
    dir.AddFile("TERMINAT.LOG", "0123456789");
    dir.AddFile("old.log", "abcde");
    dir.AddFile("notes.txt", "xyz");
    dir.AddFile("README");
    dir.AddFile(".hidden.log", "hidden");
    dir.AddFile("Long Usage File.log", "ll");
    dir.AddDirectory("logs.log");
  }

  // Every name the search gives, as the 12-character buffer holds it, until it comes back blank.
  static std::vector<std::string> Found(int attr, const std::string& pattern) {
    std::vector<std::string> names;
    // Twelve characters hold 8 + "." + 3, and twelve blanks mark the end of the search.
    std::string name(12, ' ');
    kit::FindFirst(attr, pattern, name);
    while (name != std::string(12, ' ')) {
      names.push_back(name);
      kit::FindNext(name);
    }
    kit::EndFind();
    // A directory is listed in no fixed order, so the names are sorted before comparing.
    std::ranges::sort(names);
    return names;
  }

  std::string Pattern(const std::string& mask) const {
    return test_support::DosPathOf(dir.Path()) + "\\" + mask;
  }

  test_support::TempDirectory dir;
};

// With attribute 0 the hidden file and the directory are left out, which leaves five of the seven
// entries for *.*.
TEST_F(DosSearch, GivesRegularFilesBlankPaddedWithAliasesForLongNames) {
  EXPECT_EQ(Found(0, Pattern("*.LOG")),
            (std::vector<std::string>{"LONGUS~1.LOG", "TERMINAT.LOG", "old.log     "}));
  EXPECT_EQ(Found(0, Pattern("*.log")), Found(0, Pattern("*.LOG")));
  EXPECT_EQ(Found(0, Pattern("*.")), (std::vector<std::string>{"README      "}));
  EXPECT_EQ(Found(0, Pattern("*.*")).size(), 5u);
  EXPECT_EQ(Found(0, Pattern("T*.L?G")), (std::vector<std::string>{"TERMINAT.LOG"}));
}

// The attribute bits add to the regular files and do not replace them: 0x02 brings in hidden
// files, 0x10 directories.
TEST_F(DosSearch, AttributesAddHiddenFilesAndDirectories) {
  EXPECT_EQ(
      Found(0x02, Pattern("*.LOG")),
      (std::vector<std::string>{"HIDDEN~1.LOG", "LONGUS~1.LOG", "TERMINAT.LOG", "old.log     "}));
  EXPECT_EQ(Found(0x10, Pattern("L*.LOG")),
            (std::vector<std::string>{"LONGUS~1.LOG", "logs.log    "}));
}

TEST_F(DosSearch, PatternFormsAndTheEndOfTheSearch) {
  test_support::CurrentDirectoryGuard inside(dir.Path());
  EXPECT_EQ(Found(0, std::string("*.TXT") + '\0'), (std::vector<std::string>{"notes.txt   "}));
  EXPECT_EQ(Found(0, "C:*.TXT"), (std::vector<std::string>{"notes.txt   "}));
  EXPECT_EQ(Found(0, "c:" + Pattern("NOTES.TXT").substr(2)),
            (std::vector<std::string>{"notes.txt   "}));
  EXPECT_TRUE(Found(0, "D:*.TXT").empty());
  EXPECT_TRUE(Found(0, Pattern("missing\\*.*")).empty());
  EXPECT_TRUE(Found(0, Pattern("")).empty());

  // The buffer need not be 12 long on entry, and FindNext stays blank past the end and after
  // EndFind.
  std::string name = "previous";
  kit::FindFirst(0, "*.TXT", name);
  EXPECT_EQ(name, "notes.txt   ");
  kit::FindNext(name);
  EXPECT_EQ(name, std::string(12, ' '));
  kit::FindNext(name);
  EXPECT_EQ(name, std::string(12, ' '));
  kit::EndFind();
  kit::FindNext(name);
  EXPECT_EQ(name, std::string(12, ' '));
}

TEST_F(DosSearch, FileSizeOfANameOrAWildcard) {
  EXPECT_EQ(kit::FileSize(Pattern("TERMINAT.LOG")), 10);
  EXPECT_EQ(kit::FileSize(Pattern("terminat.log")), 10);
  EXPECT_EQ(kit::FileSize(Pattern("LONGUS~1.LOG")), 2);
  // TERMINAT.LOG, old.log and the long name add up to 17; .hidden.log and logs.log count for
  // nothing.
  EXPECT_EQ(kit::FileSize(Pattern("*.LOG")), 10 + 5 + 2);
  EXPECT_EQ(kit::FileSize(Pattern("*.Z??")), 0);
  EXPECT_EQ(kit::FileSize(Pattern("missing.log")), 0);
  EXPECT_EQ(kit::FileSize(Pattern("logs.log")), 0);
  test_support::CurrentDirectoryGuard inside(dir.Path());
  EXPECT_EQ(kit::FileSize("old.log"), 5);
  EXPECT_EQ(kit::FileSize("OLD.LOG"), 5);
}

}  // namespace
