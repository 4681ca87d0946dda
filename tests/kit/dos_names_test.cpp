/*
 * Checks the rules that fit host file names into the DOS form of eight characters plus three:
 * which names pass as they are, which alias stands in for the others, and how a wildcard mask
 * matches. DosEntries joins the first two over a directory, keeping a name DOS can hold and
 * numbering an alias for one it cannot.
 */
#include "kit/dos_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace {

// "*" has no extension part, so it refuses A.LOG, while "*.*" takes README. "?" may stand for
// nothing at the end of a part but not before another character: A? matches A, A?C does not match
// AC. What follows "*" within a part is ignored, and a mask name longer than eight is cut to
// eight.
TEST(DosWildcard, MatchesNameAndExtensionSeparatelyCaseBlind) {
  struct Case {
    const char* mask;
    const char* name;
    bool matches;
  };
  for (const Case& c : {
           Case{"*.*", "TERMINAT.LOG", true},
           Case{"*.*", "README", true},
           Case{"*.*", "a.b", true},
           Case{"*.", "README", true},
           Case{"*.", "TERMINAT.LOG", false},
           Case{"*.LOG", "Terminat.Log", true},
           Case{"*.log", "OLD.LOG", true},
           Case{"*.LOG", "LOG", false},
           Case{"*.LOG", "A.LO", false},
           Case{"*", "README", true},
           Case{"*", "A.LOG", false},
           Case{"T?RM*.L?G", "TERMINAT.LOG", true},
           Case{"A?", "A", true},
           Case{"A?", "AB", true},
           Case{"A?", "ABC", false},
           Case{"A?C", "AC", false},
           Case{"A.??G", "A.LG", false},
           Case{"A.L??", "A.L", true},
           Case{"AB*CD.TXT", "ABXYZ.TXT", true},
           Case{"TERMINATE.LOG", "TERMINAT.LOG", true},
           Case{"LONGFI~1.LOG", "longfi~1.log", true},
           Case{"OLD.LOG", "OLD.LOG", true},
           Case{"OLD.LOG", "OLDER.LOG", false},
       }) {
    EXPECT_EQ(kit::DosWildcardMatches(c.mask, c.name), c.matches) << c.mask << " " << c.name;
  }
}

TEST(DosName, TellsTheNamesDosCanHold) {
  struct Case {
    const char* name;
    bool dos;
  };
  for (const Case& c :
       {Case{"TERMINAT.LOG", true}, Case{"Terminat.Log", true}, Case{"A", true},
        Case{"README", true}, Case{"A~1.$$$", true}, Case{"caf\xc3\xa9", true},
        Case{"ABCDEFGHI", false}, Case{"A.LOGS", false}, Case{"A.B.C", false},
        Case{"MY FILE", false}, Case{"NAME.", false}, Case{".bashrc", false}, Case{"", false},
        Case{"A+B", false}, Case{"A[1]", false}, Case{"x\\y", false}}) {
    EXPECT_EQ(kit::IsDosName(c.name), c.dos) << c.name;
  }
}

TEST(DosName, ShortAliasKeepsSixCharactersAndTheLastExtension) {
  EXPECT_EQ(kit::ShortAlias("Long File Name.log", 1), "LONGFI~1.LOG");
  EXPECT_EQ(kit::ShortAlias("a.b.c.txt", 1), "ABC~1.TXT");
  EXPECT_EQ(kit::ShortAlias("archive.tar.gz", 1), "ARCHIV~1.GZ");
  EXPECT_EQ(kit::ShortAlias("terminate.usage", 2), "TERMIN~2.USA");
  // The number eats into the name: "~10" takes three of the eight places and leaves five letters.
  EXPECT_EQ(kit::ShortAlias("verylongname", 10), "VERYL~10");
  EXPECT_EQ(kit::ShortAlias("a+b c.log", 1), "A_BC~1.LOG");
  EXPECT_EQ(kit::ShortAlias(".profile", 1), "PROFIL~1");
}

// The existing longfi~1.log holds number 1 although it sorts last, so the two long names get 2 and
// 3. Byte order puts "Short" before "longfi".
TEST(DosName, AliasesCountInByteOrderAndSkipNamesTaken) {
  test_support::TempDirectory dir;
  dir.AddFile("Long File B.log");
  dir.AddFile("Long File A.log");
  dir.AddFile("longfi~1.log");
  dir.AddFile("Short.txt");
  dir.AddFile("Other long name");

  std::vector<std::string> seen;
  for (const kit::DosEntry& entry : kit::DosEntries(dir.Path())) {
    seen.push_back(entry.hostName + " -> " + entry.dosName);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Long File A.log -> LONGFI~2.LOG",
                                            "Long File B.log -> LONGFI~3.LOG",
                                            "Other long name -> OTHERL~1", "Short.txt -> Short.txt",
                                            "longfi~1.log -> longfi~1.log"}));
}

TEST(DosName, UnreadableDirectoryHasNoEntries) {
  EXPECT_TRUE(kit::DosEntries("/nonexistent/dialsum").empty());
}

}  // namespace
