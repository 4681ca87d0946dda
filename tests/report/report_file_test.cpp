#include "report/report_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "analysis/failure.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"

namespace dialsum {
namespace {

class ReportFileTest : public testing::Test {
 protected:
  test_support::TempDirectory directory;
  test_support::CurrentDirectoryGuard inDirectory{directory.Path()};
};

void ExpectOtherFailure(const std::function<void()>& step) {
  try {
    step();
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Code(), kOtherFailure) << failure.what();
  }
}

TEST_F(ReportFileTest, ReplaceCreatesTheFileWithCrLfLines) {
  ReportFile report;
  report.Open(kReportFileName, false);
  EXPECT_TRUE(report.IsOpen());
  report.WriteLine("");
  report.WriteLine("first line");
  report.Close();
  EXPECT_FALSE(report.IsOpen());
  EXPECT_EQ(ReadFileBytes("Dialsum.log"), "\r\nfirst line\r\n");
}

TEST_F(ReportFileTest, ReplaceEmptiesWhatWasThere) {
  directory.AddFile("Dialsum.log", "an older report that is longer\r\n");
  ReportFile report;
  report.Open(kReportFileName, false);
  report.WriteLine("new");
  report.Close();
  EXPECT_EQ(ReadFileBytes("Dialsum.log"), "new\r\n");
}

TEST_F(ReportFileTest, AppendKeepsWhatWasThere) {
  directory.AddFile("Dialsum.log", "old report\r\n");
  ReportFile report;
  report.Open(kReportFileName, true);
  report.WriteLine("new report");
  report.Close();
  EXPECT_EQ(ReadFileBytes("Dialsum.log"), "old report\r\nnew report\r\n");
}

TEST_F(ReportFileTest, ADirectoryInItsPlaceCannotBeOpened) {
  std::filesystem::create_directory("Dialsum.log");
  ReportFile report;
  ExpectOtherFailure([&] { report.Open(kReportFileName, true); });
  EXPECT_FALSE(report.IsOpen());
}

// The superuser ignores permissions, so the attempt runs in a child that gives them up.
TEST_F(ReportFileTest, AReadOnlyFileCannotBeOpened) {
  directory.AddFile("Dialsum.log", "kept\r\n");
  chmod(directory.Path().c_str(), 0755);
  chmod("Dialsum.log", 0444);
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(2);
        ReportFile report;
        try {
          report.Open(kReportFileName, true);
        } catch (const Failure& failure) {
          std::_Exit(failure.Code() == kOtherFailure && !report.IsOpen() ? 0 : 3);
        }
        std::_Exit(1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFileBytes("Dialsum.log"), "kept\r\n");
}

TEST_F(ReportFileTest, AFullDiskFailsAndClosesTheFile) {
  std::filesystem::create_symlink("/dev/full", "Dialsum.log");
  ReportFile report;
  report.Open(kReportFileName, true);
  ExpectOtherFailure([&] {
    for (int line = 0; line < 10000; ++line) report.WriteLine("a line of the report");
    report.Close();
  });
  EXPECT_FALSE(report.IsOpen());
}

TEST_F(ReportFileTest, AFullDiskFailsAtCloseForAShortReport) {
  std::filesystem::create_symlink("/dev/full", "Dialsum.log");
  ReportFile report;
  report.Open(kReportFileName, false);
  report.WriteLine("one line stays in the buffer");
  ExpectOtherFailure([&] { report.Close(); });
  EXPECT_FALSE(report.IsOpen());
}

TEST_F(ReportFileTest, WritingWhenNotOpenFails) {
  ReportFile report;
  ExpectOtherFailure([&] { report.WriteLine("nowhere"); });
}

}  // namespace
}  // namespace dialsum
