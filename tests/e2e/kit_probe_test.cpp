// The kit's window, Yes/No box and the main menu drawn on a real terminal and worked with keys
// and the mouse as the terminal sends them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/temp_directory.h"
#include "tmux_session.h"

namespace {

using e2e::TmuxSession;

// Reads the report once the probe has ended. A file that cannot be opened gives an empty list, so
// the comparison at the end fails instead of throwing.
std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream stream(path);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The glyph is a string because a box-drawing character takes three bytes in UTF-8 and does not
// fit in a char.
std::string Repeated(const std::string& glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += glyph;
  return text;
}

// Rows count from 1, as on the screen, and row must be at least 1. The text may hold colour
// sequences, since the rows come with their attributes; a row below the last one captured is
// simply false.
bool RowHas(const TmuxSession& session, int row, const std::string& text) {
  const std::vector<std::string> rows = session.ScreenWithAttributes();
  return row <= static_cast<int>(rows.size()) && rows[row - 1].find(text) != std::string::npos;
}

TEST(KitProbe, WindowYesNoBoxAndMainMenuWorkedFromTheTerminal) {
  test_support::TempDirectory directory;
  const std::filesystem::path report = directory.Path() / "report.txt";
  TmuxSession session({e2e::BuiltProgram("kit_probe").string(), report.string()});

  ASSERT_TRUE(session.WaitForText("Key echo: press keys, click; F10 goes on")) << session.Dump();
  // The probe opens its window at row 3, column 11, with 7 rows and 60 columns. The last row is 3
  // + 7 - 1 = 9 and the last column 11 + 60 - 1 = 70, so the closing three cells start at column
  // 68.
  EXPECT_EQ(session.Text(3, 11, 3), "╔══");
  EXPECT_EQ(session.Text(9, 68, 3), "══╝");
  session.SendKeys({"Up", "c", "Enter", "F1", "BTab", "C-End"});
  // Ctrl+End is the sixth key sent, so its echo shows that all six were read before the click.
  ASSERT_TRUE(session.WaitForText("Key 6: -117 Ctrl+End")) << session.Dump();
  session.Click(5, 10);
  // Row 5, column 10 is reported as x = (10 - 1) * 8 = 72 and y = (5 - 1) * 8 = 32. The zeros wait
  // for the release, so the press is already in the report by then.
  ASSERT_TRUE(session.WaitForText("Mouse: 0 0 72 32")) << session.Dump();
  session.SendKeys({"F10"});

  ASSERT_TRUE(session.WaitForText("Go on to the main menu?")) << session.Dump();
  EXPECT_TRUE(session.WaitForText("Verify", std::chrono::milliseconds(0)));
  session.SendKeys({"Tab", "Enter"});

  ASSERT_TRUE(session.WaitForText("Main Menu")) << session.Dump();
  const std::string across = Repeated("─", 19);
  EXPECT_EQ(session.Text(6, 29, 21), "┌" + across + "┐");
  EXPECT_EQ(session.Text(7, 29, 21), "│     Main Menu     │");
  for (const int row : {8, 10, 12}) EXPECT_EQ(session.Text(row, 29, 21), "├" + across + "┤");
  EXPECT_EQ(session.Text(9, 31, 17), "[C]OST SUMMARY   ");
  EXPECT_EQ(session.Text(11, 31, 17), "[N]EW USAGE LOG  ");
  EXPECT_EQ(session.Text(13, 31, 17), "[Q]UIT TO DOS    ");
  EXPECT_EQ(session.Text(14, 29, 21), "└" + across + "┘");
  // The selection bar, yellow on black, moves with Down.
  EXPECT_TRUE(RowHas(session, 9, "\x1b[93m\x1b[40m[C]OST SUMMARY   ")) << session.Dump();
  session.SendKeys({"Down"});
  // The key is handled after SendKeys has returned, so the move of the bar has to be waited for.
  ASSERT_TRUE(session.WaitUntil([&] { return RowHas(session, 11, "\x1b[93m\x1b[40m[N]EW"); }))
      << session.Dump();
  // The bar is still on row 11: the expected "menu 3" comes from the click on row 13, with no
  // Enter.
  session.Click(13, 35);

  const std::optional<TmuxSession::ExitStatus> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.Dump();
  EXPECT_EQ(status->code, 0);
  // The alternate screen has been left and mouse reporting is switched off again.
  EXPECT_EQ(session.Format("#{alternate_on} #{mouse_any_flag}"), "0 0");
  const std::vector<std::string> expected{
      "key -72 Up",        "key 99 'c'",        "key 13 Enter",     "key -59 F1",
      "key -15 Shift+Tab", "key -117 Ctrl+End", "mouse -1 0 72 32", "mouse 0 0 72 32",
      "key -68 F10",       "yesno 0",           "menu 3",           "end"};
  EXPECT_EQ(Lines(report), expected);
}

}  // namespace
