// What a user sees of dialsum on a terminal beyond its screens' texts: the progress box while a
// large log is read, the mouse pointer only where the mouse was used, and a clean screen after
// the program on terminals without an alternate screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialsum_in_terminal.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"
#include "tmux_session.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;

constexpr std::string_view kProgressTitle = "PLEASE STAND BY";
constexpr std::string_view kFilledBarCell = "█";

// The cells (row, column) shown in reverse video, from the rows as capture-pane -e gives them:
// SGR sequences between the characters, each setting kept until changed, from row to row too.
std::vector<std::pair<int, int>> ReverseCells(const std::vector<std::string>& rows) {
  std::vector<std::pair<int, int>> cells;
  bool reverse = false;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::string& text = rows[row];
    int col = 0;
    for (std::size_t i = 0; i < text.size();) {
      if (text.compare(i, 2, "\x1b[") == 0) {
        const std::size_t end = text.find('m', i);
        std::string parameters = text.substr(i + 2, end - i - 2) + ";";
        for (std::size_t at = 0, next; (next = parameters.find(';', at)) != std::string::npos;
             at = next + 1) {
          const std::string parameter = parameters.substr(at, next - at);
          if (parameter == "38" || parameter == "48") break;  // a colour by number follows
          if (parameter.empty() || parameter == "0" || parameter == "27") reverse = false;
          if (parameter == "7") reverse = true;
        }
        i = end + 1;
        continue;
      }
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
        ++col;
        if (reverse) cells.emplace_back(static_cast<int>(row) + 1, col);
      }
      ++i;
    }
  }
  return cells;
}

// Any character of the Unicode box-drawing block (U+2500-U+257F: E2 94 80 to E2 95 BF).
bool HasBoxDrawing(const std::vector<std::string>& rows) {
  for (const std::string& row : rows) {
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
      const auto lead = static_cast<unsigned char>(row[i + 1]);
      if (static_cast<unsigned char>(row[i]) == 0xE2 && (lead == 0x94 || lead == 0x95)) return true;
    }
  }
  return false;
}

using MousePointer = DialsumInTerminal;

TEST_F(MousePointer, IsDrawnOnlyOnceTheMouseIsUsedAndThenWhereItWasClicked) {
  const auto started = Start({});
  TmuxSession& session = *started;
  ASSERT_TRUE(session.WaitForText("Use Terminat.Log?", kTitleWait)) << session.Dump();
  EXPECT_EQ(ReverseCells(session.ScreenWithAttributes()), (std::vector<std::pair<int, int>>{}));
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Main Menu")) << session.Dump();
  EXPECT_EQ(ReverseCells(session.ScreenWithAttributes()), (std::vector<std::pair<int, int>>{}));

  // Clicks beside the menu, which leave it open, each a press and a release typed as the
  // terminal reports them: the pointer goes to each.
  for (const auto& [row, col] : {std::pair{20, 10}, {4, 70}}) {
    const std::string at = std::to_string(col) + ";" + std::to_string(row);
    session.Type("\x1b[<0;" + at + "M\x1b[<0;" + at + "m");
    const std::vector<std::pair<int, int>> pointer{{row, col}};
    EXPECT_TRUE(session.WaitUntil([&] {
      return ReverseCells(session.ScreenWithAttributes()) == pointer;
    })) << "the pointer is not at row "
        << row << ", column " << col << " alone";
  }
  EXPECT_EQ(session.Text(7, 31, 17), "    Main Menu    ");
}

class LeavingTheTerminal : public DialsumInTerminal,
                           public testing::WithParamInterface<const char*> {};

TEST_P(LeavingTheTerminal, WithoutAnAlternateScreenTheScreenIsClearedAndTheCursorShown) {
  const test_support::TempDirectory recording;
  TmuxSession::Options options = InLogDirectory();
  options.term = GetParam();
  options.outputCopy = recording.Path() / "output.bin";
  const auto started = Start({}, options);
  TmuxSession& session = *started;
  StartToMainMenu(session);
  session.Type("q");
  ASSERT_TRUE(session.WaitForTextAt(22, 26, "Thank You for Using DIALSUM")) << session.Dump();
  ASSERT_TRUE(HasBoxDrawing(session.Screen())) << session.Dump();
  session.Type("x");
  EXPECT_EQ(ExitCode(session), 0) << session.Dump();
  EXPECT_TRUE(
      session.WaitUntil([&] { return !HasBoxDrawing(session.Screen()); }, milliseconds(2000)))
      << session.Dump();
  EXPECT_EQ(session.Format("#{alternate_on}"), "0");
  // The pane of an ended program hides its cursor: what the program last said of it counts.
  // (A vt100 cannot hide it at all.)
  const std::string output = dialsum::ReadFileBytes(options.outputCopy);
  const std::size_t hidden = output.rfind("\x1b[?25l");
  if (hidden != std::string::npos) {
    EXPECT_NE(output.find("\x1b[?25h", hidden), std::string::npos) << "the cursor stayed hidden";
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, LeavingTheTerminal, testing::Values("vt100", "linux"));

// A generated log of a few hundred megabytes: long enough a scan for the box to be painted more
// than once, short enough to be made once for these tests and read in a moment.
class ScanOfALargeLog : public DialsumInTerminal {
 protected:
  static void SetUpTestSuite() {
    generated_ = std::make_unique<test_support::TempDirectory>();
    const std::string command = "'" + BuiltProgram("gen_usage_log").string() +
                                "' --days 3650 --keys 40 --seed 1 --size 200M --output '" +
                                LargeLog().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  static void TearDownTestSuite() { generated_.reset(); }
  static std::filesystem::path LargeLog() { return generated_->Path() / "Large.Log"; }

  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(LargeLog()));
    std::filesystem::remove(logs.Path() / "Terminat.Log");
    std::filesystem::create_symlink(LargeLog(), logs.Path() / "Terminat.Log");
  }

  // Starts dialsum with every byte it writes to the terminal copied into Output().
  std::unique_ptr<TmuxSession> StartRecorded(const std::vector<std::string>& arguments) {
    TmuxSession::Options options = InLogDirectory();
    options.outputCopy = generated_->Path() / "output.bin";
    std::filesystem::remove(options.outputCopy);
    return Start(arguments, options);
  }
  static std::string Output() { return dialsum::ReadFileBytes(generated_->Path() / "output.bin"); }

  static inline std::unique_ptr<test_support::TempDirectory> generated_;
};

TEST_F(ScanOfALargeLog, TheProgressBoxIsPaintedWhileTheInteractiveScanRuns) {
  const auto started = StartRecorded({});
  TmuxSession& session = *started;
  StartToMainMenu(session);
  session.Type("c");
  ASSERT_TRUE(session.WaitForText("Use Date Range For Report?")) << session.Dump();
  const std::size_t before = Output().size();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("You Called the following", milliseconds(20000)))
      << session.Dump();
  const std::string scan = Output().substr(before);
  const std::size_t box = scan.find(kProgressTitle);
  ASSERT_NE(box, std::string::npos) << "the progress box was never sent to the terminal";
  const std::size_t summary = scan.find("You Called the following");
  EXPECT_LT(box, summary);
  EXPECT_NE(scan.substr(box, summary - box).find(kFilledBarCell), std::string::npos)
      << "the bar was not seen to fill";
}

TEST_F(ScanOfALargeLog, ABatchRunOnATerminalPaintsItsProgressTheSameWay) {
  const auto started = StartRecorded({"Terminat.Log"});
  TmuxSession& session = *started;
  EXPECT_EQ(ExitCode(session, milliseconds(20000)), 0) << session.Dump();
  const std::string run = Output();
  const std::size_t box = run.find(kProgressTitle);
  ASSERT_NE(box, std::string::npos) << "the progress box was never sent to the terminal";
  EXPECT_NE(run.find(kFilledBarCell, box), std::string::npos) << "the bar was not seen to fill";
}

}  // namespace
}  // namespace e2e
