// The terminal back end in a real terminal: what it draws, the keys and mouse reports it gets,
// and the terminal it leaves behind on every way out.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/temp_directory.h"
#include "text/cp437.h"
#include "tmux_session.h"

namespace {

using e2e::TmuxSession;

// Runs the probe program in tmux sessions, sends it keys, mouse reports, signals or a new window
// size, and checks two results: the screen as tmux holds it and the report file the probe writes.
// Some tests make the probe the session's own command. Those that compare the terminal before and
// after type it into a shell with StartProbeFromShell and finish with ExpectShellScreenBack, which
// needs the mark and the settings file left by the first. Screen and report change while a test
// runs, so a test waits for a text or a report line before it relies on what follows from it.
class TerminalBackendTest : public ::testing::Test {
 protected:
  std::string Probe() const { return e2e::BuiltProgram("terminal_probe").string(); }
  std::string ReportPath() const { return (directory_ / "report.txt").string(); }
  std::filesystem::path File(const char* name) const { return directory_ / name; }

  std::vector<std::string> Report() const {
    std::vector<std::string> lines;
    std::ifstream stream(ReportPath());
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
  }

  // Reads the whole report again at each try and compares whole lines, so a line that is only half
  // written does not match yet and is found at a later try. A line left by an earlier run would
  // match at once, which is why tests that loop over cases remove the report first.
  bool WaitForReportLine(const TmuxSession& session, const std::string& line) const {
    return session.WaitUntil([&] {
      for (const std::string& seen : Report()) {
        if (seen == line) return true;
      }
      return false;
    });
  }

  // The report's lines from the first that starts with the prefix on.
  std::vector<std::string> ReportFrom(const std::string& prefix) const {
    std::vector<std::string> lines = Report();
    auto first = std::find_if(lines.begin(), lines.end(),
                              [&](const std::string& line) { return line.starts_with(prefix); });
    // With no line that starts with the prefix, first is the end and the result is empty.
    return {first, lines.end()};
  }

  // Takes the number after the first four characters of the report's first line, and 0 while the
  // report is empty. To kill(), 0 means the caller's own process group, so the report must have
  // been seen to hold a line before the result is used as a target.
  int ProbePid() const {
    const std::vector<std::string> lines = Report();
    return lines.empty() ? 0 : std::stoi(lines[0].substr(4));
  }

  // A shell in the terminal, to see what the probe leaves behind.
  TmuxSession Shell() const {
    TmuxSession::Options options;
    // The prompt is fixed because StartProbeFromShell waits for its "$". ENV and HOME are set so
    // that an interactive sh does not pick up the startup file or home directory of whoever runs
    // the tests.
    options.environment = {"PS1=$ ", "ENV=", "HOME=" + directory_.string()};
    options.workingDirectory = directory_;
    return TmuxSession({"/bin/sh"}, options);
  }

  std::string Contents(const char* name) const { return dialsum::ReadFileBytes(File(name)); }

  // Runs the probe from the shell after writing a mark and the terminal's settings. The probe
  // runs as a command of its own: a shell drops the rest of a list when its job stops or is
  // interrupted from the keyboard.
  void StartProbeFromShell(TmuxSession& shell) const {
    ASSERT_TRUE(shell.WaitForText("$")) << shell.Dump();
    // The mark is put together by printf, so the typed command line does not itself contain
    // SHELL-MARK and only the command's output can end the wait. As stty comes first in the list,
    // the file "before" is complete by the time the mark shows.
    shell.Type("stty -g > before; printf 'SHELL-%s\\n' MARK");
    shell.SendKeys({"Enter"});
    ASSERT_TRUE(shell.WaitForText("SHELL-MARK")) << shell.Dump();
    shell.Type(Probe() + " " + ReportPath());
    shell.SendKeys({"Enter"});
    ASSERT_TRUE(shell.WaitForText("Terminal probe")) << shell.Dump();
    // The screen alone does not tell that the report has been written. After this line the report
    // is not empty, which ProbePid depends on.
    ASSERT_TRUE(WaitForReportLine(shell, "rows 25 colour 1 mouse 1"));
  }

  // Once the probe has given the terminal back, asks the shell for the probe's exit status and
  // the terminal's settings, and compares them with what was there before.
  void ExpectShellScreenBack(TmuxSession& shell, const std::string& exitLine) const {
    // The shell's own screen has to be back before anything else is checked or typed: until then
    // the flags are those of the running probe, and keys could still go to it.
    ASSERT_TRUE(shell.WaitUntil([&] { return shell.Format("#{alternate_on}") == "0"; }))
        << shell.Dump();
    EXPECT_EQ(shell.Format("#{mouse_any_flag}"), "0");
    EXPECT_EQ(shell.Format("#{mouse_sgr_flag}"), "0");
    EXPECT_TRUE(shell.CursorShown());
    // A limit of zero asks about the screen as it stands. The mark printed before the probe
    // started must be there again, and nothing the probe drew may remain.
    EXPECT_TRUE(shell.WaitForText("SHELL-MARK", std::chrono::milliseconds(0))) << shell.Dump();
    EXPECT_FALSE(shell.WaitForText("Terminal probe", std::chrono::milliseconds(0))) << shell.Dump();
    // The echo comes first because stty would replace $? with its own status. The typed line shows
    // "EXIT:$?", so a wait for "EXIT:0", say, is met only by the output.
    shell.Type("echo EXIT:$?; stty -g > after");
    shell.SendKeys({"Enter"});
    ASSERT_TRUE(shell.WaitForText(exitLine)) << shell.Dump();
    // The shell creates "after" empty before stty writes to it, so the file's existence is not
    // enough to read it.
    ASSERT_TRUE(shell.WaitUntil([&] { return !Contents("after").empty(); }));
    EXPECT_EQ(Contents("after"), Contents("before"));
  }

  // Must stay declared before directory_, which is bound to its path: members are initialized in
  // the order of their declaration.
  test_support::TempDirectory temp_;
  const std::filesystem::path& directory_ = temp_.Path();
};

TEST_F(TerminalBackendTest, DrawsCodePage437GlyphsFramesAndColours) {
  struct Case {
    const char* term;
    std::vector<std::string> colours;  // of row 19, as the terminal was told them
  };
  const std::vector<std::string> sixteen{"\x1b[93m\x1b[44mYELLOW-ON-BLUE",
                                         "\x1b[30m\x1b[47mBLACK-ON-GREY", "\x1b[5m\x1b[93mBLINKING",
                                         "\x1b[31mRED-ON-BLACK"};
  // Eight colours: a bright foreground is bold.
  const std::vector<std::string> eight{"\x1b[1m\x1b[33m\x1b[44mYELLOW-ON-BLUE",
                                       "\x1b[30m\x1b[47mBLACK-ON-GREY", "\x1b[1;5m\x1b[33mBLINKING",
                                       "\x1b[31mRED-ON-BLACK"};
  for (const Case& c :
       {Case{"tmux-256color", sixteen}, Case{"xterm-256color", sixteen}, Case{"xterm", eight}}) {
    SCOPED_TRACE(c.term);
    // The cases share one scratch directory, and the last check of a case would otherwise be met
    // by the report of the case before.
    std::filesystem::remove(ReportPath());
    TmuxSession::Options options;
    options.term = c.term;
    TmuxSession session({Probe(), ReportPath()}, options);
    ASSERT_TRUE(session.WaitForText("F10 ends")) << session.Dump();
    EXPECT_EQ(session.Text(2, 1, 3), "╔══");
    EXPECT_EQ(session.Text(2, 38, 3), "══╗");
    EXPECT_EQ(session.Text(3, 1, 1), "║");
    EXPECT_EQ(session.Text(5, 1, 2), "╚═");
    EXPECT_EQ(session.Text(7, 1, 2), "├─");
    EXPECT_EQ(session.Text(7, 19, 2), "─┤");
    // The 256 bytes stand in rows 10 to 17, 32 to a row: byte 64 begins row 10 + 64 / 32 = 12. The
    // last row, from byte 224, is compared over 31 columns because byte 255 is left out.
    for (int first = 0; first < 256; first += 32) {
      std::string glyphs;
      for (int ch = first; ch < first + 32 && ch < 255; ++ch) {  // 255 is a no-break space
        glyphs += cp437::Glyph(static_cast<std::uint8_t>(ch));
      }
      EXPECT_EQ(session.Text(10 + first / 32, 1, first < 224 ? 32 : 31), glyphs)
          << "bytes from " << first;
    }
    const std::vector<std::string> attributes = session.ScreenWithAttributes();
    ASSERT_GE(attributes.size(), 19u);
    for (const std::string& coloured : c.colours) {
      // Index 18 is row 19, as rows count from 1 and the vector from 0. The failure message drops
      // the sample's leading escape byte.
      EXPECT_NE(attributes[18].find(coloured), std::string::npos) << coloured.substr(1);
    }
    EXPECT_TRUE(session.CursorShown());
    EXPECT_EQ(session.CursorRow(), 25);
    EXPECT_EQ(session.CursorColumn(), 10);
    EXPECT_EQ(session.Format("#{alternate_on} #{mouse_button_flag} #{mouse_sgr_flag}"), "1 1 1");
    EXPECT_TRUE(WaitForReportLine(session, "rows 25 colour 1 mouse 1"));
  }
}

TEST_F(TerminalBackendTest, NoColourShowsAttributesAsNormalBoldDimUnderlinedAndReverse) {
  TmuxSession::Options options;
  options.environment = {"NO_COLOR=1"};
  TmuxSession session({Probe(), ReportPath()}, options);
  ASSERT_TRUE(session.WaitForText("F10 ends")) << session.Dump();
  ASSERT_TRUE(WaitForReportLine(session, "rows 25 colour 0 mouse 1"));
  const std::string row = session.ScreenWithAttributes()[18];
  // With colours off, the bright foregrounds become bold, the grey and blue backgrounds reverse,
  // dark grey dim and blue text underlined. RED-ON-BLACK is looked for right behind the default
  // background and a space, so no attribute is switched on just before it.
  for (const char* look : {"\x1b[1;7mYELLOW-ON-BLUE", "\x1b[7mBLACK-ON-GREY", "\x1b[1;5mBLINKING",
                           "\x1b[49m RED-ON-BLACK", "\x1b[2mDARK-GREY", "\x1b[4mBLUE"}) {
    EXPECT_NE(row.find(look), std::string::npos) << look + 1 << " in " << row;
  }
}

TEST_F(TerminalBackendTest, WithoutUtf8LinesUseTheTerminalsLineDrawingAndTheRestAscii) {
  TmuxSession::Options options;
  options.environment = {"LC_ALL=C"};
  TmuxSession session({Probe(), ReportPath()}, options);
  ASSERT_TRUE(session.WaitForText("F10 ends")) << session.Dump();
  // The line-drawing set is shifted in (SO) and drawn from the letters of the VT100 set.
  const std::vector<std::string> attributes = session.ScreenWithAttributes();
  // The VT100 set has single lines only, so the double frame of row 2 comes out as l, q and k, its
  // corners and horizontal line.
  EXPECT_NE(attributes[1].find("\x0elqqq"), std::string::npos) << attributes[1];
  EXPECT_EQ(session.Text(2, 38, 3), "qqk");
  EXPECT_EQ(session.Text(7, 1, 2), "tq");
  // Column 2 of row 10 is byte 1, so these are bytes 1 to 3, the two faces and the heart. Row 14
  // begins with byte 128 and row 17 with byte 224, whose accented and Greek letters get ASCII
  // look-alikes.
  EXPECT_EQ(session.Text(10, 2, 3), "o@*");
  EXPECT_EQ(session.Text(14, 1, 8), "Cueaaaac");
  EXPECT_EQ(session.Text(17, 1, 4), "aBG{");
  // The two bytes are é in UTF-8. Even in the C locale they must arrive as one key, 130, its code
  // page 437 value.
  session.Type("\xc3\xa9");
  EXPECT_TRUE(WaitForReportLine(session, "key 130 character 130")) << "typed é";
}

TEST_F(TerminalBackendTest, KeysReachTheProgramWithTheirKitCodes) {
  TmuxSession session({Probe(), ReportPath()});
  ASSERT_TRUE(session.WaitForText("F10 ends")) << session.Dump();
  // Escape is last so that typed text follows it directly: the report must show 27 and 97 as two
  // keys, not one joined key.
  session.SendKeys({"Up",       "Down", "Left",   "Right", "Home",   "End",    "PageUp",
                    "PageDown", "IC",   "DC",     "F1",    "F2",     "F4",     "F5",
                    "F6",       "F9",   "BTab",   "C-End", "C-Home", "C-Left", "C-Right",
                    "Enter",    "Tab",  "BSpace", "C-a",   "C-s",    "Escape"});
  session.Type("aZ é½");
  session.SendKeys({"F10"});
  ASSERT_TRUE(WaitForReportLine(session, "end")) << session.Dump();
  // Keys without a character are reported as their negated PC scan code, so Up, scan code 72, is
  // -72. The others give their code page 437 byte, as with ½, which is 171. The whole list is
  // compared, so a lost, repeated or reordered key fails.
  const std::vector<std::string> expected{"key -72 Up",
                                          "key -80 Down",
                                          "key -75 Left",
                                          "key -77 Right",
                                          "key -71 Home",
                                          "key -79 End",
                                          "key -73 PgUp",
                                          "key -81 PgDn",
                                          "key -82 Insert",
                                          "key -83 Delete",
                                          "key -59 F1",
                                          "key -60 F2",
                                          "key -62 F4",
                                          "key -63 F5",
                                          "key -64 F6",
                                          "key -67 F9",
                                          "key -15 Shift+Tab",
                                          "key -117 Ctrl+End",
                                          "key -119 Ctrl+Home",
                                          "key -115 Ctrl+Left",
                                          "key -116 Ctrl+Right",
                                          "key 13 Enter",
                                          "key 9 Tab",
                                          "key 8 Backspace",
                                          "key 1 Ctrl+A",
                                          "key 19 Ctrl+S",
                                          "key 27 Esc",
                                          "key 97 'a'",
                                          "key 90 'Z'",
                                          "key 32 Space",
                                          "key 130 character 130",
                                          "key 171 character 171",
                                          "key -68 F10",
                                          "end"};
  EXPECT_EQ(ReportFrom("key"), expected);
  const std::optional<TmuxSession::ExitStatus> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.Dump();
  EXPECT_EQ(status->code, 0);
}

TEST_F(TerminalBackendTest, MouseReportsGiveButtonsHeldAndPositionsInEighths) {
  TmuxSession::Options wide;
  // Wide enough for the click in column 250, which the older mouse encoding of one byte per
  // coordinate cannot express, as it ends at column 223.
  wide.columns = 260;
  TmuxSession session({Probe(), ReportPath()}, wide);
  ASSERT_TRUE(session.WaitForText("F10 ends")) << session.Dump();
  session.MousePress(5, 10);
  // Positions are eighths of a cell counted from 0: row 5, column 10 gives (10 - 1) * 8 = 72
  // across and (5 - 1) * 8 = 32 down. Waiting here makes sure the press was handled before the
  // drag is sent.
  ASSERT_TRUE(session.WaitForText("Mouse: -1 0 72 32")) << session.Dump();
  session.MouseDrag(6, 12);
  ASSERT_TRUE(session.WaitForText("Mouse: -1 0 88 40")) << session.Dump();
  const std::string pointerRow = session.ScreenWithAttributes()[5];
  EXPECT_NE(pointerRow.find("\x1b[7m─"), std::string::npos) << "pointer drawn inverted";
  session.MouseRelease(6, 12);
  session.Click(1, 1, 2);
  session.Click(3, 250);
  session.SendKeys({"F10"});
  ASSERT_TRUE(WaitForReportLine(session, "end")) << session.Dump();
  // A held button is -1 and a released one 0, the first number for the plain press and the second
  // for button 2. Each click gives two lines, press and release; the one at column 250 is at 249 *
  // 8 = 1992.
  const std::vector<std::string> expected{
      "mouse -1 0 72 32", "mouse -1 0 88 40",   "mouse 0 0 88 40",  "mouse 0 -1 0 0",
      "mouse 0 0 0 0",    "mouse -1 0 1992 16", "mouse 0 0 1992 16"};
  std::vector<std::string> mouse;
  for (const std::string& line : Report()) {
    if (line.starts_with("mouse")) mouse.push_back(line);
  }
  EXPECT_EQ(mouse, expected);
}

TEST_F(TerminalBackendTest, LeavesTheShellsScreenAndSettingsAtTheEnd) {
  TmuxSession shell = Shell();
  StartProbeFromShell(shell);
  EXPECT_EQ(shell.Format("#{alternate_on}"), "1");
  // Standard error is held while the screen is up and shown once the terminal is back.
  EXPECT_FALSE(shell.WaitForText("this line was held", std::chrono::milliseconds(0)));
  shell.SendKeys({"F10"});
  ExpectShellScreenBack(shell, "EXIT:0");
  EXPECT_TRUE(shell.WaitForText("terminal_probe: this line was held while the screen was up"))
      << shell.Dump();
}

TEST_F(TerminalBackendTest, GivesTheTerminalBackWhenASignalEndsTheProgram) {
  struct Case {
    const char* what;
    int signal;
    const char* key;  // sent from the keyboard, else sent to the process
  };
  for (const Case& c :
       {Case{"SIGTERM", SIGTERM, nullptr}, Case{"SIGHUP", SIGHUP, nullptr},
        Case{"SIGINT from Ctrl+C", SIGINT, "C-c"}, Case{"SIGQUIT from Ctrl+\\", SIGQUIT, "C-\\"}}) {
    SCOPED_TRACE(c.what);
    // A leftover "after" would end the wait in ExpectShellScreenBack before the new settings are
    // written, and a leftover report would give ProbePid the process of the previous case.
    std::filesystem::remove(File("after"));
    std::filesystem::remove(ReportPath());
    TmuxSession shell = Shell();
    StartProbeFromShell(shell);
    if (c.key != nullptr) {
      shell.SendKeys({c.key});
    } else {
      ASSERT_EQ(kill(ProbePid(), c.signal), 0);
    }
    // The shell reports a command ended by a signal as 128 plus its number: 143 for SIGTERM (15),
    // 130 for SIGINT (2).
    ExpectShellScreenBack(shell, "EXIT:" + std::to_string(128 + c.signal));
    EXPECT_TRUE(shell.WaitForText("this line was held")) << shell.Dump();
  }
}

TEST_F(TerminalBackendTest, SuspendsWithTheTerminalRestoredAndRepaintsOnResuming) {
  TmuxSession shell = Shell();
  StartProbeFromShell(shell);
  shell.SendKeys({"C-z"});
  ASSERT_TRUE(shell.WaitUntil([&] { return shell.Format("#{alternate_on}") == "0"; }))
      << shell.Dump();
  EXPECT_EQ(shell.Format("#{mouse_any_flag}"), "0");
  ASSERT_TRUE(shell.WaitForText("SHELL-MARK")) << shell.Dump();
  // stty runs while the probe is stopped, so "during" holds the settings it gave back on
  // suspending. As fg ends the list, $? is later the probe's own exit status.
  shell.Type("stty -g > during; fg");
  shell.SendKeys({"Enter"});
  ASSERT_TRUE(shell.WaitUntil([&] { return shell.Format("#{alternate_on}") == "1"; }));
  ASSERT_TRUE(shell.WaitForText("Terminal probe")) << shell.Dump();
  EXPECT_EQ(shell.Text(2, 1, 3), "╔══");
  EXPECT_EQ(shell.Format("#{mouse_sgr_flag}"), "1");
  EXPECT_EQ(Contents("during"), Contents("before"));
  // No Enter follows, so the key arrives only if resuming has also put the terminal back into the
  // probe's input mode.
  shell.SendKeys({"x"});
  ASSERT_TRUE(WaitForReportLine(shell, "key 120 'x'")) << shell.Dump();
  shell.SendKeys({"F10"});
  ExpectShellScreenBack(shell, "EXIT:0");
}

TEST_F(TerminalBackendTest, TooSmallAWindowShowsANoticeUntilItIsLargeEnough) {
  TmuxSession session({Probe(), ReportPath()});
  ASSERT_TRUE(session.WaitForText("F10 ends")) << session.Dump();
  session.Resize(70, 20);
  ASSERT_TRUE(session.WaitForText("Please enlarge the window to at least 80 x 25"))
      << session.Dump();
  // Exactly the smallest size the notice names, so the limit itself must count as large enough.
  session.Resize(80, 25);
  ASSERT_TRUE(session.WaitForText("F10 ends")) << session.Dump();
  EXPECT_EQ(session.Text(2, 1, 3), "╔══");
  EXPECT_EQ(session.Text(17, 1, 4), "αßΓπ");
  session.SendKeys({"q"});
  EXPECT_TRUE(WaitForReportLine(session, "key 113 'q'"));
}

TEST_F(TerminalBackendTest, UsesTheControllingTerminalWhenTheStandardStreamsAreRedirected) {
  TmuxSession shell = Shell();
  ASSERT_TRUE(shell.WaitForText("$")) << shell.Dump();
  // Input from /dev/null would give only end of file and the output file is not on the screen, so
  // both the drawing and the keys have to go through the controlling terminal.
  shell.Type(Probe() + " " + ReportPath() + " < /dev/null > out; echo EXIT:$?");
  shell.SendKeys({"Enter"});
  ASSERT_TRUE(shell.WaitForText("Terminal probe")) << shell.Dump();
  shell.SendKeys({"q", "F10"});
  ASSERT_TRUE(shell.WaitForText("EXIT:0")) << shell.Dump();
  EXPECT_EQ(ReportFrom("key"), (std::vector<std::string>{"key 113 'q'", "key -68 F10", "end"}));
  EXPECT_EQ(shell.Format("#{alternate_on}"), "0");
}

TEST_F(TerminalBackendTest, ATerminalTypeCursesCannotDriveIsNamedInOneLine) {
  struct Case {
    const char* term;
    const char* message;
  };
  for (const Case& c :
       {Case{"no-such-terminal",
             "terminal_probe: unknown terminal type \"no-such-terminal\" in $TERM"},
        Case{"dumb",
             "terminal_probe: the terminal type \"dumb\" in $TERM cannot place the cursor"}}) {
    SCOPED_TRACE(c.term);
    TmuxSession::Options options;
    options.term = c.term;
    // Standard error goes to a file: a pane may lose what a program printed just before it
    // ended.
    const std::string errors = (directory_ / "errors.txt").string();
    // The paths are passed as $0, $1 and $2, so the shell does not parse them as part of the
    // command. The redirection empties the file for each case, and the shell's exit status is that
    // of the probe.
    TmuxSession session({"/bin/sh", "-c", "\"$0\" \"$1\" 2>\"$2\"", Probe(), ReportPath(), errors},
                        options);
    const std::optional<TmuxSession::ExitStatus> status = session.WaitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->code, 2);
    std::ifstream stream(errors);
    std::string line;
    std::getline(stream, line);
    EXPECT_EQ(line, c.message) << session.Dump();
  }
}

}  // namespace
