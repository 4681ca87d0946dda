#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/call_tables.h"
#include "core/dialsum.h"
#include "kit/backend.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "support/temp_directory.h"

namespace dialsum {
namespace {

// A batch-mode program in a scratch current directory whose usage log Terminat.Log is a copy
// of a fixture; the screen is unattended unless a test installs the headless one.
class ProgramScanTest : public testing::Test {
 protected:
  ProgramScanTest() : inDirectory(directory.Path()) {
    kit::InstallBackend(kit::MakeUnattendedBackend());
    CreateCallTables(program.analysis);
    program.BatchMode = -1;
    std::filesystem::copy_file(std::filesystem::path(DIALSUM_FIXTURE_DIR) / "scan/four_days.log",
                               directory.Path() / "Terminat.Log");
  }

  // The last four digits of each voice number filed, in the order of their rows.
  std::vector<std::string> VoiceNumbers() const {
    std::vector<std::string> numbers;
    for (const CallEntry& entry : program.analysis.Tables[kVoice].rows) {
      if (!entry.entryNumber.empty()) numbers.push_back(entry.key.substr(entry.key.size() - 4));
    }
    return numbers;
  }

  test_support::TempDirectory directory;
  test_support::CurrentDirectoryGuard inDirectory;
  Dialsum program;
};

TEST_F(ProgramScanTest, CommandLineDatesAreConvertedToTheFormOfTheLog) {
  program.ApplyOptions({"Terminat.Log", "S:950105", "E:950106"});
  program.ReadUsageLog();
  EXPECT_EQ(VoiceNumbers(), (std::vector<std::string>{"0105", "0155"}));
  EXPECT_EQ(program.analysis.StartDate, " 5/Jan/1995");
  EXPECT_EQ(program.analysis.EndDate, " 6/Jan/1995");
}

// A batch summary returns to start-up, which ends the run; a log read again would be missing,
// and a missing log ends the run at once.
TEST_F(ProgramScanTest, ASecondSummaryWithoutAWindowDoesNotReadTheLogAgain) {
  program.ReadUsageLog();
  std::filesystem::remove(directory.Path() / "Terminat.Log");
  EXPECT_NO_THROW(program.ScanUsageLog());
  EXPECT_EQ(VoiceNumbers().size(), 5u);
}

TEST_F(ProgramScanTest, ASummaryWithAWindowOverALogReadBeforeReadsItAgain) {
  program.ReadUsageLog();
  program.analysis.WantWindow = -1;
  program.analysis.StartDate = " 5/Jan/1995";
  program.analysis.EndDate = " 6/Jan/1995";
  EXPECT_NO_THROW(program.ScanUsageLog());
  EXPECT_EQ(VoiceNumbers(), (std::vector<std::string>{"0105", "0155"}));
}

TEST_F(ProgramScanTest, InteractiveModeAsksWhetherADateRangeIsWanted) {
  kit::InstallHeadless();
  program.BatchMode = 0;
  try {
    program.ScanUsageLog();
    FAIL() << "the question did not wait";
  } catch (const kit::ScriptExhausted& dry) {
    EXPECT_NE(std::string(dry.what()).find("Use Date Range For Report?"), std::string::npos)
        << dry.what();
  }
  EXPECT_EQ(program.analysis.LogProcessed, 0);
}

// The two windows opened last are closed at the first dated line; the one under them stays.
TEST_F(ProgramScanTest, TheFirstDatedLineClosesTwoWindows) {
  kit::Headless& screen = kit::InstallHeadless();
  kit::FastPrint(5, 1, "under every window", 7);
  for (const char* label : {"first", "second", "third"}) {
    kit::OpenWindow(3, 1, 6, 40, kit::MakeAttr(15, 1), 1, 0, 0);
    kit::FastPrint(5, 3, label, kit::MakeAttr(15, 1));
  }
  program.ReadUsageLog();
  kit::CloseWindow(0);
  EXPECT_EQ(screen.Text(5, 1, 18), "under every window");
}

}  // namespace
}  // namespace dialsum
