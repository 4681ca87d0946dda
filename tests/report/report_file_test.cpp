/*
 * Exercises ReportFile against real files in a temporary directory that is made current for each
 * test. A report is opened to replace or to append, takes lines, and reaches its file only when
 * Close succeeds; dropping it unclosed, or failing to close it, must leave the earlier content as
 * it was. Tests that need fewer rights or a file size limit run in a child process, so the test
 * program keeps its own.
 */
#include "report/report_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "analysis/failure.h"
#include "support/failure_expectations.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"

namespace dialsum {
namespace {

class ReportFileTest : public testing::Test {
 protected:
  test_support::TempDirectory directory;
  // Must stay declared after the directory: it uses that path when constructed, and, being
  // destroyed first, it leaves the directory before the directory is removed.
  test_support::CurrentDirectoryGuard inDirectory{directory.Path()};
};

using test_support::ExpectOtherFailure;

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
TEST_F(ReportFileTest, AReadOnlyFileCannotBeOpenedToAppendOrToReplace) {
  directory.AddFile("Dialsum.log", "kept\r\n");
  // mkdtemp makes the directory accessible to its owner only. Opened up, it lets the unprivileged
  // child reach the file and create others beside it, so only the file's own mode stands in the
  // way.
  chmod(directory.Path().c_str(), 0777);
  chmod("Dialsum.log", 0444);
  for (const bool append : {true, false}) {
    // The child exits with 2 if it cannot give up its rights, 1 if the open did not fail as
    // expected, and 0 on success.
    EXPECT_EXIT(
        {
          if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(2);
          ReportFile report;
          const int code = test_support::FailureCode([&] { report.Open(kReportFileName, append); });
          std::_Exit(code == kOtherFailure && !report.IsOpen() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << (append ? "append" : "replace");
  }
  EXPECT_EQ(ReadFileBytes("Dialsum.log"), "kept\r\n");
}

TEST_F(ReportFileTest, NothingReachesTheFileBeforeItIsClosed) {
  for (const bool append : {true, false}) {
    // Writes the old content afresh for each mode, so the passes do not depend on each other.
    directory.AddFile("Dialsum.log", "old\r\n");
    {
      ReportFile report;
      report.Open(kReportFileName, append);
      report.WriteLine("new");
      EXPECT_EQ(ReadFileBytes("Dialsum.log"), "old\r\n");
    }
    EXPECT_EQ(ReadFileBytes("Dialsum.log"), "old\r\n") << "a report not closed is dropped";
  }
}

TEST_F(ReportFileTest, AReplacedFileKeepsItsModeAndNothingIsLeftBesideIt) {
  directory.AddFile("Dialsum.log", "an older report\r\n");
  chmod("Dialsum.log", 0604);
  ReportFile report;
  report.Open(kReportFileName, false);
  report.WriteLine("new");
  report.Close();
  EXPECT_EQ(ReadFileBytes("Dialsum.log"), "new\r\n");
  struct stat status {};
  ASSERT_EQ(stat("Dialsum.log", &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0604u);
  // Counts the directory entries; a leftover working file would make it 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(ReportFileTest, ASymlinkIsReplacedThroughInPlace) {
  directory.AddFile("reports/kept.log", "an older report\r\n");
  std::filesystem::create_symlink("reports/kept.log", "Dialsum.log");
  ReportFile report;
  report.Open(kReportFileName, false);
  report.WriteLine("new");
  report.Close();
  // Renaming a new file over "Dialsum.log" would turn the link into a plain file and leave the
  // target with its old text.
  EXPECT_TRUE(std::filesystem::is_symlink("Dialsum.log"));
  EXPECT_EQ(ReadFileBytes("reports/kept.log"), "new\r\n");
}

// Writes a report of 1000 lines under the limit, in a child process, and expects its close to
// fail with the file closed.
void ExpectFailedCloseUnderLimit(const rlimit& limit, bool append) {
  // By default SIGXFSZ would kill the child at the limit; ignored, it lets the write fail with an
  // error that Close can report. The 1000 lines of 20 characters plus CR LF come to 22,000 bytes,
  // far above the limit the caller sets.
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
        ReportFile report;
        report.Open(kReportFileName, append);
        for (int line = 0; line < 1000; ++line) report.WriteLine("a line of the report");
        const int code = test_support::FailureCode([&] { report.Close(); });
        std::_Exit(code == kOtherFailure && !report.IsOpen() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "")
      << (append ? "append" : "replace");
}

// A limit on the size of files written stands in for a full disk: the write stops short. A file
// that was not there is not there afterwards either.
TEST_F(ReportFileTest, AReportThatCannotBeWrittenLeavesTheFileAsItWas) {
  const std::string old = "an older report\r\n";
  // The same value serves as soft and hard limit: 17 bytes of old text plus 1000 make 1017.
  const rlimit limit{old.size() + 1000, old.size() + 1000};
  for (const bool append : {true, false}) {
    ExpectFailedCloseUnderLimit(limit, append);
    EXPECT_TRUE(std::filesystem::is_empty(".")) << (append ? "append" : "replace");

    directory.AddFile("Dialsum.log", old);
    ExpectFailedCloseUnderLimit(limit, append);
    EXPECT_EQ(ReadFileBytes("Dialsum.log"), old) << (append ? "append" : "replace");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1);
    // The next pass again begins with the case where no file exists.
    std::filesystem::remove("Dialsum.log");
  }
}

TEST_F(ReportFileTest, AReportNotClosedTakesAwayTheFileItsOpenMade) {
  {
    ReportFile report;
    report.Open(kReportFileName, true);
    report.WriteLine("never written");
  }
  EXPECT_TRUE(std::filesystem::is_empty("."));
  // A file made by a report that was kept stays when the next report is dropped.
  {
    ReportFile report;
    report.Open(kReportFileName, true);
    report.WriteLine("kept");
    report.Close();
    // This open finds the file already there, so dropping the report must not delete it, although
    // the same object created it earlier.
    report.Open(kReportFileName, true);
    report.WriteLine("dropped");
  }
  EXPECT_EQ(ReadFileBytes("Dialsum.log"), "kept\r\n");
}

TEST_F(ReportFileTest, AFullDiskFailsAndClosesTheFile) {
  // On Linux each write to /dev/full fails for lack of space, while opening it succeeds.
  std::filesystem::create_symlink("/dev/full", "Dialsum.log");
  ReportFile report;
  report.Open(kReportFileName, true);
  // The failure may come from a WriteLine or from Close; the test accepts either.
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
  // Only Close is inside the expectation, so a failure thrown earlier by Open or WriteLine would
  // fail the test.
  ExpectOtherFailure([&] { report.Close(); });
  EXPECT_FALSE(report.IsOpen());
}

TEST_F(ReportFileTest, WritingWhenNotOpenFails) {
  ReportFile report;
  ExpectOtherFailure([&] { report.WriteLine("nowhere"); });
}

}  // namespace
}  // namespace dialsum
