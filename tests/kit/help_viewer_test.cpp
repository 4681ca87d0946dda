/*
 * Drives the help viewer on a headless screen against topic files written for each test, then
 * checks the shipped topics against the viewer's limits. ShowHelp's third argument chooses the way
 * in: 0 opens the list of topics, and 1 or -1 opens the named topic directly. Esc closes a topic
 * opened directly, but goes back to the list from one chosen there. HELP belongs to the whole
 * process, so the fixture points it at its own directory and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "kit/help_files.h"
#include "support/headless_screen.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using kit::keys::kDown;
using kit::keys::kEnd;
using kit::keys::kEnter;
using kit::keys::kEsc;
using kit::keys::kHome;
using kit::keys::kPgDn;
using kit::keys::kPgUp;
using kit::keys::kUp;

// A help directory of its own for each test, named by HELP while the test runs.
class HelpViewerTest : public HeadlessScreenTest {
 protected:
  void SetUp() override {
    HeadlessScreenTest::SetUp();
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    if (const char* help = std::getenv("HELP")) savedHelp = help;
    setenv("HELP", directory.Path().c_str(), 1);
    FillWithPattern();
    before = kit::CurrentScreen().cells;
  }
  // A HELP that was not set before is removed again, not left empty.
  void TearDown() override {
    if (savedHelp) {
      setenv("HELP", savedHelp->c_str(), 1);
    } else {
      unsetenv("HELP");
    }
  }
  // The first line of a topic is its title; the numbered lines let a test read the scroll position
  // off the screen.
  void WriteTopic(const std::string& fileName, const std::string& title, int bodyLines) {
    std::string text = title + "\r\n";
    for (int line = 1; line <= bodyLines; ++line) text += "line " + std::to_string(line) + "\r\n";
    directory.AddFile(fileName, text);
  }
  void ExpectScreenRestored() {
    EXPECT_EQ(kit::CurrentScreen().cells, before);
    EXPECT_TRUE(screen->ScriptDone());
  }

  test_support::TempDirectory directory;
  std::optional<std::string> savedHelp;
  std::vector<kit::Cell> before;
};

TEST_F(HelpViewerTest, ATopicOpenedDirectlyScrollsAndEscRestoresTheScreen) {
  WriteTopic("MENU.HLP", "Working the menu", 30);
  // The text stands on rows 3-23 from column 3: 21 lines to a page.
  struct Case {
    std::vector<int> keys;
    int firstLine;
  };
  for (const Case& c :
       {Case{{}, 1}, Case{{kDown}, 2}, Case{{kDown, kDown, kUp}, 2}, Case{{kUp}, 1},
        Case{{kEnd}, 10}, Case{{kEnd, kDown}, 10}, Case{{kPgDn}, 10}, Case{{kEnd, kPgUp}, 1},
        Case{{kEnd, kHome}, 1}, Case{{'x', kEnter, kit::keys::kF1}, 1}}) {
    for (int key : c.keys) screen->Keys({key});
    ScreenWhenDry([] { kit::ShowHelp(0, "", -1, "menu"); });
    EXPECT_EQ(Shown(3, 3, 8), ("line " + std::to_string(c.firstLine) + "  ").substr(0, 8))
        << c.keys.size() << " keys";
    EXPECT_EQ(Shown(23, 3, 8), ("line " + std::to_string(c.firstLine + 20) + "  ").substr(0, 8));
  }
  // These look at the last case, scrolled to the top: "▼" on row 23 of the border says more lies
  // below. After End it is gone and "▲" stands on row 3.
  EXPECT_EQ(Shown(2, 32, 18), " Working the menu ");
  EXPECT_EQ(Shown(2, 1, 1), "╔");
  EXPECT_EQ(Shown(24, 80, 1), "╝");
  EXPECT_EQ(Shown(3, 80, 1), "║");
  EXPECT_EQ(Shown(23, 80, 1), "▼");
  EXPECT_EQ(ShownAttr(3, 3), kit::MakeAttr(0, 7));

  screen->Keys({kEnd});
  // The caller's title and attribute 30 win over the file's title and the default colours; the
  // topic name is found whatever its case.
  ScreenWhenDry([] { kit::ShowHelp(30, "Dates", 1, "MeNu"); });
  EXPECT_EQ(Shown(2, 37, 7), " Dates ");
  EXPECT_EQ(Shown(3, 80, 1), "▲");
  EXPECT_EQ(Shown(23, 80, 1), "║");
  EXPECT_EQ(ShownAttr(3, 3), 30);

  screen->Keys({kDown, kEsc});
  kit::ShowHelp(0, "", 1, "menu");
  ExpectScreenRestored();
}

TEST_F(HelpViewerTest, TheCallersCursorIsHiddenWhileTheViewerIsOpen) {
  WriteTopic("DATES.HLP", "Entering dates", 3);
  kit::Locate(9, 59);
  kit::ShowCursor(true);
  ScreenWhenDry([] { kit::ShowHelp(0, "", 1, "dates"); });
  ASSERT_TRUE(screen->lastPresented);
  EXPECT_FALSE(screen->lastPresented->cursorVisible);
  // The call above ran dry with the viewer open; this one closes it, and the cursor must come back
  // where it was.
  screen->Keys({kEsc});
  kit::ShowHelp(0, "", 1, "dates");
  EXPECT_TRUE(kit::CurrentScreen().cursorVisible);
  EXPECT_EQ(kit::CursorRow(), 9);
  EXPECT_EQ(kit::CursorColumn(), 59);
}

// An empty title is listed under the file name. notes.txt and the directory D.HLP are left out, so
// row 6 is blank.
TEST_F(HelpViewerTest, TheListShowsEveryTopicByNameAndOpensTheChosenOne) {
  WriteTopic("b.hlp", "Beta topic", 3);
  WriteTopic("A.HLP", "Alpha topic", 3);
  WriteTopic("c.Hlp", "", 3);
  WriteTopic("notes.txt", "Not a topic", 3);
  directory.AddDirectory("D.HLP");

  const std::string list = ScreenWhenDry([] { kit::ShowHelp(0, "", 0, ""); });
  EXPECT_EQ(Shown(2, 34, 13), " Help Topics ");
  EXPECT_EQ(Shown(3, 3, 12), "Alpha topic ");
  EXPECT_EQ(Shown(4, 3, 12), "Beta topic  ");
  EXPECT_EQ(Shown(5, 3, 12), "c.Hlp       ");
  EXPECT_EQ(Shown(6, 3, 12), "            ");
  EXPECT_EQ(ShownAttr(3, 3), kit::MakeAttr(15, 0));
  EXPECT_EQ(ShownAttr(4, 3), kit::MakeAttr(0, 7));

  screen->Keys({kDown, kEnter});
  ScreenWhenDry([] { kit::ShowHelp(0, "", 0, ""); });
  EXPECT_EQ(Shown(2, 35, 12), " Beta topic ");
  EXPECT_EQ(Shown(3, 3, 6), "line 1");

  // Coming back from a topic leaves it selected in the list.
  screen->Keys({kDown, kEnter, kEsc});
  ScreenWhenDry([] { kit::ShowHelp(0, "", 0, ""); });
  EXPECT_EQ(Shown(4, 3, 10), "Beta topic");
  EXPECT_EQ(ShownAttr(4, 3), kit::MakeAttr(15, 0));

  // Opens the last topic, then the first, where Up has no further to go; the final Esc closes the
  // list.
  screen->Keys({kEnd, kEnter, kEsc, kHome, kUp, kEnter, kEsc, kEsc});
  kit::ShowHelp(0, "", 0, "");
  ExpectScreenRestored();
}

TEST_F(HelpViewerTest, TheMouseOpensATopicAndARightClickGoesBack) {
  WriteTopic("A.HLP", "Alpha topic", 3);
  WriteTopic("B.HLP", "Beta topic", 3);
  // Down on one topic and let go on another opens neither.
  screen->Mouse(true, false, 10, 4).Mouse(true, false, 10, 3).Mouse(false, false, 10, 3);
  screen->Click(10, 4);
  ScreenWhenDry([] { kit::ShowHelp(0, "", 0, ""); });
  EXPECT_EQ(Shown(2, 35, 12), " Beta topic ");

  // The right click goes back from the topic to the list, and row 9 holds no topic, so one Esc is
  // enough to end the call.
  screen->Click(10, 4).Mouse(false, true, 10, 10).Mouse(false, false, 10, 10).Click(10, 9);
  screen->Keys({kEsc});
  kit::ShowHelp(0, "", 0, "");
  ExpectScreenRestored();
  EXPECT_FALSE(kit::CurrentScreen().pointerVisible);
}

TEST_F(HelpViewerTest, AMissingTopicOrAnEmptyDirectoryIsReported) {
  const std::string missing = ScreenWhenDry([] { kit::ShowHelp(0, "", 1, "nope"); });
  EXPECT_NE(missing.find("Help topic NOPE.HLP not found"), std::string::npos) << missing;
  EXPECT_NE(missing.find("Okay"), std::string::npos) << missing;
  ExpectScreenRestored();

  const std::string empty = ScreenWhenDry([] { kit::ShowHelp(0, "", 0, ""); });
  EXPECT_NE(empty.find("No help topics found"), std::string::npos) << empty;

  // Enter does nothing in an open topic, so a call that ends on one Enter did not show this name
  // as a topic.
  screen->Keys({kEnter});
  kit::ShowHelp(0, "", 1, "../../etc/passwd");
  ExpectScreenRestored();
}

TEST_F(HelpViewerTest, WithoutHelpNamingADirectoryTheLocalOneIsUsedOrTheLackReported) {
  test_support::TempDirectory current;
  const test_support::CurrentDirectoryGuard inCurrent(current.Path());
  setenv("HELP", (directory.Path() / "missing").c_str(), 1);
  // The message cannot appear on a machine where another help directory is found.
  if (kit::detail::FindHelpDirectory()) GTEST_SKIP() << "an installed help directory exists";

  const std::string none = ScreenWhenDry([] { kit::ShowHelp(0, "", 0, ""); });
  EXPECT_NE(none.find("No help directory found"), std::string::npos) << none;
  ExpectScreenRestored();

  current.AddFile("help/LOCAL.HLP", "Local topic\nline 1\n");
  ScreenWhenDry([] { kit::ShowHelp(0, "", 1, "local"); });
  EXPECT_EQ(Shown(3, 3, 6), "line 1");
}

TEST(ShippedHelp, EveryTopicHasATitleAndFitsTheViewer) {
  int topics = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(DIALSUM_SOURCE_DIR "/help")) {
    if (entry.path().extension() != ".HLP") continue;
    ++topics;
    // Binary mode keeps a CR at the end of a line, so it counts towards the 76.
    std::ifstream in(entry.path(), std::ios::binary);
    std::string line;
    ASSERT_TRUE(std::getline(in, line)) << entry.path();
    EXPECT_NE(line.find_first_not_of(' '), std::string::npos) << entry.path() << " has no title";
    int number = 1;
    // The title already read goes through the same checks.
    do {
      EXPECT_LE(line.size(), 76u) << entry.path() << " line " << number;
      EXPECT_EQ(line.find('\t'), std::string::npos) << entry.path() << " line " << number;
      ++number;
    } while (std::getline(in, line));
  }
  // Without this, a directory with no topics would pass unchecked.
  EXPECT_GE(topics, 1);
}

}  // namespace
