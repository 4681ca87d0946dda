/*
 * Drives the file finder and the usage log picker on a headless screen, with scripted keys and
 * mouse events over real files in a temporary directory. A script that ends in a choice lets the
 * finder return, and the test compares the answer. One that runs dry throws, which leaves the
 * box's cells on the screen for the helpers to read. The script must be queued before the call.
 * The finder also writes to its pattern, attribute and mouse arguments, and the current directory
 * must be the same after a test as before it.
 */
#include "ui/file_finder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/kit.h"
#include "support/temp_directory.h"
#include "text/basic_text.h"

namespace {

namespace fs = std::filesystem;
namespace keys = kit::keys;

// Bright white on magenta for the window, and below it yellow on black for the bar or the button
// with the focus.
constexpr int kAttr = 95;
constexpr int kHighlight = 14;

// One row of the screen dump that a script running dry reports: the box that waited has
// closed since.
std::string DumpRow(const std::string& dump, int row) {
  // Labels are two characters wide, and the newline searched for in front of them keeps the same
  // text inside a row from matching.
  const std::string label = (row < 10 ? " " : "") + std::to_string(row) + "|";
  const auto start = dump.find("\n" + label);
  if (start == std::string::npos) return {};
  // The result starts with the label itself. If no newline follows, find gives npos, the count
  // becomes huge, and substr cuts it at the end of the dump.
  return dump.substr(start + 1, dump.find('\n', start + 1) - start - 1);
}

class FileFinderTest : public testing::Test {
 protected:
  void SetUp() override { screen = &kit::InstallHeadless(); }
  // Runs after every test here and in the derived fixture, while the guard member is still alive,
  // so it sees where the finder itself left the current directory.
  void TearDown() override { EXPECT_EQ(fs::current_path(), dir.Path()); }

  // Logs named F01.LOG, F02.LOG ... and a file of another kind beside them.
  void AddLogs(int count) {
    // Two digits keep the names in number order under a sort by character codes: F02 comes before
    // F10.
    for (int i = 1; i <= count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "F%02d.LOG", i);
      dir.AddFile(name);
    }
    // Gives the *.LOG mask something to leave out.
    dir.AddFile("notes.txt");
  }

  std::string Pattern(const std::string& mask) const { return dosDir + "\\" + mask; }

  // The arguments are taken by value because FindFile changes them; a test that needs the changed
  // values calls FindFile itself.
  std::string Find(std::string pattern, int attr = kAttr, int mouse = -1) {
    return ui::FindFile(pattern, attr, mouse);
  }

  // Runs the finder until the script runs dry: the screen stays as the finder showed it.
  std::string FindUntilDry(std::string pattern, int attr = kAttr) {
    try {
      Find(pattern, attr);
    } catch (const kit::ScriptExhausted& waiting) {
      return waiting.what();
    }
    // FAIL() returns without a value, so it cannot be used in a function that returns a string.
    ADD_FAILURE() << "the finder did not wait for input";
    return {};
  }

  // The list shows nine names, k from 0 to 8 on rows 10 to 18, each padded to the 12 characters of
  // an 8.3 name.
  std::string Name(int k) const { return screen->Text(10 + k, 28, 12); }

  // The visible row that carries the highlight bar, -1 when none or more than one.
  int BarRow() const {
    int bar = -1;
    for (int k = 0; k < 9; ++k) {
      // Column 27 is the blank left of the name, which the bar covers too.
      if (screen->Attr(10 + k, 27) != kHighlight) continue;
      if (bar != -1) return -1;
      bar = k;
    }
    return bar;
  }

  // The row of the scroll bar's thumb, 0 when the track is not whole.
  int ThumbRow() const {
    int thumb = 0;
    // The track lies between the arrows on rows 10 and 18. One cell is several bytes of UTF-8, so
    // cells are compared as strings.
    for (int row = 11; row <= 17; ++row) {
      const std::string cell = screen->Text(row, 41, 1);
      if (cell == "█") {
        if (thumb != 0) return 0;
        thumb = row;
      } else if (cell != "░") {
        return 0;
      }
    }
    return thumb;
  }

  test_support::TempDirectory dir;
  std::string dosDir = test_support::DosPathOf(dir.Path());
  test_support::CurrentDirectoryGuard inside{dir.Path()};
  // Must be set again when a test installs another headless screen, or the helpers go on reading
  // the earlier one.
  kit::Headless* screen = nullptr;
};

TEST_F(FileFinderTest, DialogueTextsAndList) {
  dir.AddFile("c.log");
  dir.AddFile("B.LOG");
  dir.AddFile("a.log");
  dir.AddFile("skip.txt");
  FindUntilDry(Pattern("*.LOG"));

  EXPECT_EQ(screen->Text(6, 35, 10), " FindFile ");
  EXPECT_EQ(screen->Text(8, 26, 5), "Path:");
  // The temporary directory's name is too long for the field, so just the drive and the mask
  // remain: 11 characters and one blank.
  EXPECT_EQ(screen->Text(8, 32, 12), "C:\\...*.LOG ");
  EXPECT_EQ(screen->Text(11, 49, 2), "OK");
  EXPECT_EQ(screen->Text(17, 47, 6), "Cancel");
  EXPECT_EQ(screen->Text(10, 41, 1), "↑");
  EXPECT_EQ(screen->Text(18, 41, 1), "↓");
  EXPECT_EQ(screen->Attr(10, 41), 15);
  EXPECT_EQ(screen->Attr(18, 41), 15);
  EXPECT_EQ(ThumbRow(), 11);
  for (int row = 11; row <= 17; ++row) EXPECT_EQ(screen->Attr(row, 41), 112) << row;

  // Names match the mask in either case and keep their own case, but sort by character code: 'B'
  // is 66 and 'a' is 97.
  EXPECT_EQ(Name(0), "B.LOG       ");
  EXPECT_EQ(Name(1), "a.log       ");
  EXPECT_EQ(Name(2), "c.log       ");
  for (int k = 3; k < 9; ++k) EXPECT_EQ(Name(k), std::string(12, ' ')) << k;
  EXPECT_EQ(BarRow(), 0);
  EXPECT_EQ(screen->Attr(10, 40), kHighlight);
  EXPECT_EQ(screen->Attr(11, 27), kAttr);
  EXPECT_EQ(screen->Attr(11, 47), kAttr);
  EXPECT_EQ(screen->Attr(17, 47), kAttr);

  EXPECT_EQ(screen->Text(6, 23, 1), "┌");
  EXPECT_EQ(screen->Text(9, 26, 16), "┌──────────────┐");
  EXPECT_EQ(screen->Text(19, 26, 16), "└──────────────┘");
  EXPECT_EQ(screen->Text(10, 45, 10), "┌────────┐");
}

TEST_F(FileFinderTest, HighlightFollowsTheWindowColourAndTheDisplay) {
  AddLogs(2);
  // An attribute of 0 leaves the choice to the finder, which takes 112, black on light grey, for
  // the window.
  FindUntilDry(Pattern("*.LOG"), 0);
  EXPECT_EQ(screen->Attr(10, 27), kHighlight);
  EXPECT_EQ(screen->Attr(11, 27), 112);

  // The arguments are rows, colour and mouse. Without colour, 112 marks the bar instead of yellow
  // on black.
  screen = &kit::InstallHeadless(25, false, false);
  FindUntilDry(Pattern("*.LOG"));
  EXPECT_EQ(screen->Attr(10, 27), 112);
  EXPECT_EQ(screen->Attr(11, 27), kAttr);

  int attr = 0;
  int mouse = -1;
  std::string pattern = Pattern("*.LOG");
  screen->Keys({keys::kEsc});
  ui::FindFile(pattern, attr, mouse);
  // Both arguments come back filled in: 0 became the attribute used, and -1 became 0 because this
  // screen has no mouse.
  EXPECT_EQ(attr, 112);
  EXPECT_EQ(mouse, 0);
}

TEST_F(FileFinderTest, KeysMoveTheBarAndChoose) {
  AddLogs(3);
  // The bar stops at both ends. Up on F01 does nothing and the fourth Down stays on F03; if the
  // bar wrapped round, the same keys would end on F01.
  screen->Keys({keys::kUp, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kEnter});
  EXPECT_EQ(Find(Pattern("*.LOG")), basic::UpperCase(dosDir) + "\\F03.LOG");

  screen->Keys({keys::kDown, keys::kEnter});
  EXPECT_EQ(Find(Pattern("*.log")), basic::UpperCase(dosDir) + "\\F02.LOG");
  EXPECT_TRUE(screen->ScriptDone());
}

TEST_F(FileFinderTest, ArrowsDoNothingWhileAButtonHasTheFocus) {
  AddLogs(3);
  // Tab moves the focus from the list to OK, so the two Downs must leave the bar on the first
  // name.
  screen->Keys({keys::kTab, keys::kDown, keys::kDown});
  FindUntilDry(Pattern("*.LOG"));
  EXPECT_EQ(BarRow(), 0);
  EXPECT_EQ(screen->Attr(11, 47), kHighlight);
  EXPECT_EQ(screen->Attr(11, 52), kHighlight);
  EXPECT_EQ(screen->Attr(17, 47), kAttr);

  // The focus goes to OK, Cancel, back to OK and back to the list, where Down works again.
  screen->Keys(
      {keys::kTab, keys::kTab, keys::kShiftTab, keys::kShiftTab, keys::kDown, keys::kEnter});
  EXPECT_EQ(Find(Pattern("*.LOG")), basic::UpperCase(dosDir) + "\\F02.LOG");
}

TEST_F(FileFinderTest, CancelAndEscChooseNothing) {
  AddLogs(3);
  screen->Keys({keys::kTab, keys::kTab});
  FindUntilDry(Pattern("*.LOG"));
  EXPECT_EQ(screen->Attr(11, 47), kAttr);
  EXPECT_EQ(screen->Attr(17, 47), kHighlight);

  // Shift-Tab from the list goes round to Cancel, so Enter there drops the name that Down had
  // reached.
  screen->Keys({keys::kDown, keys::kShiftTab, keys::kEnter});
  EXPECT_EQ(Find(Pattern("*.LOG")), "");
  screen->Keys({keys::kDown, keys::kEsc});
  EXPECT_EQ(Find(Pattern("*.LOG")), "");
  screen->Keys({'x', keys::kF1, keys::kEsc});
  EXPECT_EQ(Find(Pattern("*.LOG")), "");
  EXPECT_TRUE(screen->ScriptDone());
}

TEST_F(FileFinderTest, LongListsScrollWithTheThumbOnItsStep) {
  AddLogs(21);  // a scroll step of 3
  std::initializer_list<int> eightDowns = {keys::kDown, keys::kDown, keys::kDown, keys::kDown,
                                           keys::kDown, keys::kDown, keys::kDown, keys::kDown};
  std::initializer_list<int> eightUps = {keys::kUp, keys::kUp, keys::kUp, keys::kUp,
                                         keys::kUp, keys::kUp, keys::kUp, keys::kUp};
  // Eight Downs reach the last of the nine visible rows without scrolling, so the thumb has not
  // left row 11.
  screen->Keys(eightDowns);
  FindUntilDry(Pattern("*.LOG"));
  EXPECT_EQ(BarRow(), 8);
  EXPECT_EQ(Name(8), "F09.LOG     ");
  EXPECT_EQ(ThumbRow(), 11);

  // The ninth Down scrolls by one name. The thumb is set from the number of the name under the
  // bar: F10 gives 10 / 3 = 3, row 14.
  screen->Keys(eightDowns).Keys({keys::kDown});
  FindUntilDry(Pattern("*.LOG"));
  EXPECT_EQ(BarRow(), 8);
  EXPECT_EQ(Name(0), "F02.LOG     ");
  EXPECT_EQ(Name(8), "F10.LOG     ");
  EXPECT_EQ(ThumbRow(), 11 + 10 / 3);

  // Eleven Downs scroll to F12, which puts the thumb on row 15. The Up then moves just the bar, to
  // F11.
  screen->Keys(eightDowns).Keys({keys::kDown, keys::kDown, keys::kDown, keys::kUp});
  FindUntilDry(Pattern("*.LOG"));
  EXPECT_EQ(BarRow(), 7);
  EXPECT_EQ(Name(7), "F11.LOG     ");
  EXPECT_EQ(ThumbRow(), 11 + 12 / 3);  // the thumb moves only when the list scrolls

  // Twenty Downs reach F21 and the last two do nothing. 21 / 3 = 7 would put the thumb on row 18,
  // where the arrow is, so it is held at 17.
  screen->Keys(eightDowns)
      .Keys(eightDowns)
      .Keys({keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown});
  FindUntilDry(Pattern("*.LOG"));
  EXPECT_EQ(Name(8), "F21.LOG     ");
  EXPECT_EQ(ThumbRow(), 17);

  screen->Keys(eightDowns)
      .Keys(eightDowns)
      .Keys({keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown});
  // From F21 with F13 on top, eight Ups bring the bar to the top row and the ninth scrolls to F12.
  // Scrolling up sets the thumb by the same sum.
  screen->Keys(eightUps).Keys({keys::kUp});
  FindUntilDry(Pattern("*.LOG"));
  EXPECT_EQ(BarRow(), 0);
  EXPECT_EQ(Name(0), "F12.LOG     ");
  EXPECT_EQ(Name(8), "F20.LOG     ");
  EXPECT_EQ(ThumbRow(), 11 + 12 / 3);

  screen->Keys(eightDowns).Keys({keys::kDown, keys::kDown, keys::kEnter});
  EXPECT_EQ(Find(Pattern("*.LOG")), basic::UpperCase(dosDir) + "\\F11.LOG");
}

TEST_F(FileFinderTest, TenNamesStopTheThumbAtTheLastTrackRow) {
  AddLogs(10);  // a scroll step of 1
  screen->Keys({keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown,
                keys::kDown, keys::kDown, keys::kDown, keys::kDown});
  FindUntilDry(Pattern("*.LOG"));
  EXPECT_EQ(Name(8), "F10.LOG     ");
  // With a step of 1 the tenth name would land on row 21, so the limit at row 17 decides.
  EXPECT_EQ(ThumbRow(), 17);
}

TEST_F(FileFinderTest, ClickingTheBarChoosesAndAnotherNameMovesIt) {
  AddLogs(3);
  screen->Click(30, 10);
  EXPECT_EQ(Find(Pattern("*.LOG")), basic::UpperCase(dosDir) + "\\F01.LOG");

  // Tab first gives OK the focus; the click must move the bar and also bring the focus back to the
  // list.
  screen->Keys({keys::kTab}).Click(30, 12);
  FindUntilDry(Pattern("*.LOG"));
  EXPECT_EQ(BarRow(), 2);
  EXPECT_EQ(screen->Attr(11, 47), kAttr);
  EXPECT_EQ(screen->Attr(17, 47), kAttr);

  // The first click moves the bar to F03, and the second finds it there and chooses.
  screen->Click(30, 12).Click(30, 12);
  EXPECT_EQ(Find(Pattern("*.LOG")), basic::UpperCase(dosDir) + "\\F03.LOG");
  EXPECT_TRUE(screen->ScriptDone());
}

TEST_F(FileFinderTest, ClicksOnBlankRowsChangeNothing) {
  AddLogs(3);
  // Rows 15 and 18 lie below the three names. Row 11 holds F02, yet columns 27 and 39 do nothing
  // either: the mouse answers to a narrower strip than the bar covers.
  screen->Click(30, 15).Click(30, 18).Click(27, 11).Click(39, 11);
  FindUntilDry(Pattern("*.LOG"));
  EXPECT_EQ(BarRow(), 0);
  EXPECT_EQ(screen->Attr(11, 47), kAttr);
  screen->Click(30, 15).Keys({keys::kEnter});
  EXPECT_EQ(Find(Pattern("*.LOG")), basic::UpperCase(dosDir) + "\\F01.LOG");
}

TEST_F(FileFinderTest, ButtonsAndArrowsByMouse) {
  AddLogs(12);
  screen->Keys({keys::kDown}).Click(48, 11);
  EXPECT_EQ(Find(Pattern("*.LOG")), basic::UpperCase(dosDir) + "\\F02.LOG");
  screen->Click(51, 17);
  EXPECT_EQ(Find(Pattern("*.LOG")), "");

  screen->Keys({keys::kTab});
  // Ten readings with the button held on the lower arrow make ten steps, from F01 to F11, and the
  // focus returns from OK to the list.
  for (int i = 0; i < 10; ++i) screen->Mouse(true, false, 41, 18);
  screen->Mouse(false, false, 41, 18);
  FindUntilDry(Pattern("*.LOG"));
  EXPECT_EQ(Name(8), "F11.LOG     ");
  EXPECT_EQ(BarRow(), 8);
  EXPECT_EQ(screen->Attr(11, 47), kAttr);

  // Ten separate clicks go equally far, and one on the upper arrow steps back to F10.
  for (int i = 0; i < 10; ++i) screen->Click(41, 18);
  screen->Click(41, 10).Keys({keys::kEnter});
  EXPECT_EQ(Find(Pattern("*.LOG")), basic::UpperCase(dosDir) + "\\F10.LOG");
}

// The finder sleeps between its readings of a button held down, as it does between keys.
TEST_F(FileFinderTest, AButtonHeldDownIsWaitedForAsleep) {
  AddLogs(2);
  const auto waitedWhileFinding = [&] {
    const int before = screen->millisecondsWaited;
    EXPECT_EQ(Find(Pattern("*.LOG")), basic::UpperCase(dosDir) + "\\F01.LOG");
    return screen->millisecondsWaited - before;
  };
  screen->Click(48, 11);
  const int afterAClick = waitedWhileFinding();
  for (int i = 0; i < 5; ++i) screen->Mouse(true, false, 48, 11);
  screen->Mouse(false, false, 48, 11);
  // Both runs choose the same name by the same button, so the longer wait can come only from the
  // five held readings. Comparing the runs avoids fixing exact times.
  EXPECT_GT(waitedWhileFinding(), afterAClick);
}

TEST_F(FileFinderTest, PatternsAreNormalised) {
  // Two files are needed in Sub: a single match would be chosen without the dialogue, and the Esc
  // queued for that case would be left over.
  dir.AddFile("Sub/notes.txt");
  dir.AddFile("Sub/more.txt");
  AddLogs(2);
  struct Case {
    std::string in;
    std::string out;
  };
  // A directory gains "\*.*", outer blanks go, and a missing backslash after the drive is put in.
  // Relative patterns stay relative, and the case typed is kept.
  for (const Case& c :
       {Case{"", dosDir + "\\*.*"}, Case{dosDir, dosDir + "\\*.*"},
        Case{dosDir + "\\", dosDir + "\\*.*"},
        Case{"  " + dosDir + "\\*.LOG  ", dosDir + "\\*.LOG"},
        Case{dosDir + "\\SUB", dosDir + "\\SUB\\*.*"},
        Case{"C:" + dosDir.substr(3) + "\\*.LOG", dosDir + "\\*.LOG"},
        Case{dosDir.substr(2) + "\\*.LOG", dosDir.substr(2) + "\\*.LOG"},
        Case{"Sub\\*.TXT", "Sub\\*.TXT"}, Case{"sub\\", "sub\\*.*"}, Case{"*.LOG", "*.LOG"}}) {
    screen->Keys({keys::kEsc});
    std::string pattern = c.in;
    int attr = kAttr;
    int mouse = -1;
    EXPECT_EQ(ui::FindFile(pattern, attr, mouse), "") << c.in;
    EXPECT_EQ(pattern, c.out) << c.in;
    EXPECT_TRUE(screen->ScriptDone()) << c.in;
  }
}

TEST_F(FileFinderTest, OneMatchIsChosenWithoutTheDialogue) {
  dir.AddFile("Sub/notes.txt");
  // No keys are queued, so a finder that waited would throw. The directory comes back in upper
  // case, the file name as it is on disk.
  EXPECT_EQ(Find(dosDir + "\\sub\\*.TXT"), basic::UpperCase(dosDir) + "\\SUB\\notes.txt");
  EXPECT_EQ(Find("sub\\*.txt"), "SUB\\notes.txt");
  EXPECT_EQ(Find("sub\\notes.txt"), "SUB\\notes.txt");
}

TEST_F(FileFinderTest, TheThreeMessagesChooseNothing) {
  AddLogs(2);
  struct Case {
    std::string pattern;
    const char* message;
  };
  for (const Case& c : {Case{dosDir + "\\missing\\*.LOG", "Illegal drive or directory!"},
                        Case{"D:\\*.LOG", "Illegal drive or directory!"},
                        Case{dosDir + "\\*.L;G", "Not a legal filename!"},
                        Case{dosDir + "\\TOOLONGNAME.LOG", "Not a legal filename!"},
                        Case{dosDir + "\\*.DAT", "No match found!"}}) {
    // Each pattern runs twice: first dry, to read the message from the dump, then with one Enter,
    // to see that closing the message returns an empty name.
    const std::string dump = FindUntilDry(c.pattern);
    EXPECT_NE(dump.find(c.message), std::string::npos) << c.pattern << "\n" << dump;
    EXPECT_NE(DumpRow(dump, 9).find(" Error "), std::string::npos) << c.pattern << "\n" << dump;
    screen->Keys({keys::kEnter});
    EXPECT_EQ(Find(c.pattern), "") << c.pattern;
    EXPECT_TRUE(screen->ScriptDone()) << c.pattern;
  }
}

TEST_F(FileFinderTest, TheCurrentDirectoryIsKeptWhateverHappens) {
  dir.AddFile("Sub/a.txt");
  dir.AddFile("Sub/b.txt");
  // This call ends by an exception, so the directory must be restored on that way out as well as
  // on a normal return.
  FindUntilDry(dosDir + "\\Sub\\*.TXT");
  EXPECT_EQ(fs::current_path(), dir.Path());
  screen->Keys({keys::kEnter});
  EXPECT_EQ(Find(dosDir + "\\Sub\\*.TXT"), basic::UpperCase(dosDir) + "\\SUB\\a.txt");
}

class UsageLogPickerTest : public FileFinderTest {
 protected:
  // The picker takes the directory without its drive and leading backslash, so the root is an
  // empty string.
  std::string currentDir = dosDir.substr(3);
  std::string logName = "Terminat.Log";
};

TEST_F(UsageLogPickerTest, BatchModeAsksNothing) {
  // With -1 no question may appear; the script is empty, so asking would throw.
  ui::ChooseUsageLog(-1, logName, currentDir);
  EXPECT_EQ(logName, "Terminat.Log");
}

TEST_F(UsageLogPickerTest, TheQuestionNamesTheLog) {
  const std::string dump = [&] {
    try {
      ui::ChooseUsageLog(0, logName, currentDir);
    } catch (const kit::ScriptExhausted& waiting) {
      return std::string(waiting.what());
    }
    // Reached only when nothing was asked; the empty text then fails both checks below.
    return std::string();
  }();
  EXPECT_NE(dump.find("Use Terminat.Log?"), std::string::npos) << dump;
  EXPECT_NE(DumpRow(dump, 12).find(" Verify "), std::string::npos) << dump;
}

TEST_F(UsageLogPickerTest, YesCancelEscAndMessagesKeepTheLog) {
  AddLogs(3);
  for (std::initializer_list<int> answers : {std::initializer_list<int>{'Y'},
                                             {'N', keys::kEsc},
                                             {'N', keys::kTab, keys::kTab, keys::kEnter}}) {
    screen->Keys(answers);
    ui::ChooseUsageLog(0, logName, currentDir);
    EXPECT_EQ(logName, "Terminat.Log");
    EXPECT_TRUE(screen->ScriptDone());
  }
  // The mask takes the log's own extension. Nothing here ends in .Dat and .L;g is not legal, so
  // Enter closes a message; had a list opened, it would have chosen a file.
  for (const char* log : {"Terminat.Dat", "Terminat.L;g"}) {
    std::string name = log;
    screen->Keys({'N', keys::kEnter});
    ui::ChooseUsageLog(0, name, currentDir);
    EXPECT_EQ(name, log);
    EXPECT_TRUE(screen->ScriptDone());
  }
  screen->Keys({'N', keys::kEnter});
  ui::ChooseUsageLog(0, logName, currentDir + "\\missing");
  EXPECT_EQ(logName, "Terminat.Log");
}

TEST_F(UsageLogPickerTest, AChosenFileBecomesTheLogName) {
  AddLogs(3);
  screen->Keys({'N', keys::kDown, keys::kEnter});
  ui::ChooseUsageLog(0, logName, currentDir);
  EXPECT_EQ(logName, "F02.LOG");

  dir.AddFile("Long Usage File.dat");
  // The extension of x.dat makes the mask. One file matches, so 'N' is enough and no list opens.
  screen->Keys({'N'});
  logName = "x.dat";
  ui::ChooseUsageLog(0, logName, currentDir);
  // The log name is the DOS short name: blanks dropped, six letters, "~1" and the extension in
  // upper case. HostPath must lead back to the long name.
  EXPECT_EQ(logName, "LONGUS~1.DAT");
  EXPECT_EQ(kit::HostPath(logName), dir.Path() / "Long Usage File.dat");
}

TEST_F(UsageLogPickerTest, TheRootDirectoryWorksWithItsDoubledBackslash) {
  // This guard ends with the test body, before TearDown compares the current directory with dir.
  test_support::CurrentDirectoryGuard atRoot("/");
  screen->Keys({'N', keys::kEnter});
  // An extension unlikely to exist in a real root directory, so that Enter closes a message
  // instead of choosing a file.
  std::string name = "Terminat.~Q~";
  ui::ChooseUsageLog(0, name, "");
  EXPECT_EQ(name, "Terminat.~Q~");
  EXPECT_EQ(fs::current_path(), fs::path("/"));
}

}  // namespace
