// The built program in batch mode, appending (the default) and replacing (F:O): the report file
// is the earlier report and one whole new one, or the earlier report as it was, when the disk
// is full and when the program is killed at any of its writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "e2e/program_runs.h"
#include "support/file_bytes.h"
#include "support/report_text.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDialledCalls = fs::path(DIALSUM_FIXTURE_DIR) / "golden" / "dialled_calls";
const fs::path kEarlierReport =
    fs::path(DIALSUM_FIXTURE_DIR) / "golden" / "mail_and_fax_window" / "expected.Dialsum.log";
// A report longer than a stream's buffer, which would take more than one write.
const fs::path kLongReportLog = fs::path(DIALSUM_FIXTURE_DIR) / "golden" / "table_full";

std::set<std::string> NamesIn(const fs::path& directory) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

struct ReportMode {
  const char* name;
  std::vector<std::string> words;
  bool replaces;
};

void PrintTo(const ReportMode& mode, std::ostream* out) { *out << mode.name; }

const ReportMode kModes[] = {{"append", {"Terminat.Log"}, false},
                             {"replace", {"Terminat.Log", "F:O"}, true}};

std::string ModeName(const testing::TestParamInfo<ReportMode>& info) { return info.param.name; }

// A tmpfs of a few pages, mounted while the test runs; only the superuser can mount one.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const fs::path& path) : path_(path) {
    fs::create_directory(path_);
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool Mounted() const { return mounted_; }
  // Takes what room is left with a file of its own.
  void Fill() const {
    const int fd = open((path_ / "filling").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const std::string page(4096, 'f');
    while (fd >= 0 && write(fd, page.data(), page.size()) > 0) {
    }
    close(fd);
  }

 private:
  fs::path path_;
  bool mounted_ = false;
};

// A run of each report mode in a scratch directory of its own.
class ReportModeTest : public testing::TestWithParam<ReportMode> {
 protected:
  test_support::TempDirectory directory;
};

using FullDiskTest = ReportModeTest;

// The earlier report leaves room in its last page, so an append is cut off in its middle.
TEST_P(FullDiskTest, LeavesTheEarlierReportAsItWasAndSaysWhy) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs the superuser";
  const fs::path disk = directory.Path() / "disk";
  const SmallFileSystem smallDisk(disk);
  if (!smallDisk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  fs::copy_file(kDialledCalls / "Terminat.Log", disk / "Terminat.Log");
  std::string earlier;
  while (earlier.size() < 3000) earlier += "an earlier report\r\n";
  directory.AddFile("disk/Dialsum.log", earlier);
  smallDisk.Fill();

  const e2e::DetachedRun run = e2e::RunWithoutTerminal(GetParam().words, disk);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "dialsum: Dialsum.log: cannot write: No space left on device\n");
  EXPECT_TRUE(dialsum::ReadFileBytes(disk / "Dialsum.log") == earlier);
  EXPECT_EQ(NamesIn(disk), (std::set<std::string>{"Dialsum.log", "Terminat.Log", "filling"}));
}

INSTANTIATE_TEST_SUITE_P(Modes, FullDiskTest, testing::ValuesIn(kModes), ModeName);

// A limit on the size of files, as a shell's ulimit sets it: past it a write fails, where the
// kernel's signal would otherwise end the program in the middle of the write.
using FileSizeLimitTest = ReportModeTest;

TEST_P(FileSizeLimitTest, LeavesTheEarlierReportAsItWasAndSaysWhy) {
  fs::copy_file(kLongReportLog / "Terminat.Log", directory.Path() / "Terminat.Log");
  const std::string earlier = "an earlier report\r\n";
  directory.AddFile("Dialsum.log", earlier);

  // At most 4 blocks of 512 or 1024 bytes, as the shell counts them: less than the report.
  const e2e::DetachedRun run = e2e::RunWithoutTerminal(
      GetParam().words, directory.Path(), {"sh", "-c", "ulimit -f 4 && exec \"$0\" \"$@\""});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "dialsum: Dialsum.log: cannot write: File too large\n");
  EXPECT_EQ(dialsum::ReadFileBytes(directory.Path() / "Dialsum.log"), earlier);
  EXPECT_EQ(NamesIn(directory.Path()), (std::set<std::string>{"Dialsum.log", "Terminat.Log"}));
}

INSTANTIATE_TEST_SUITE_P(Modes, FileSizeLimitTest, testing::ValuesIn(kModes), ModeName);

// A replace is written into a file without a name, which is named through /proc once whole;
// with the program's own descriptors hidden in /proc it is written into a named file from the
// start, to the same end. The shell's exec keeps its process, and so the directory hidden.
TEST(ReplaceTest, IsWholeWhereTheUnnamedFileCannotBeNamed) {
  if (geteuid() != 0 || std::system("unshare -m true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "hiding a part of /proc needs the superuser and unshare";
  }
  const std::vector<std::string> words{"Terminat.Log", "F:O"};
  std::string whole;
  {
    test_support::TempDirectory usual;
    fs::copy_file(kLongReportLog / "Terminat.Log", usual.Path() / "Terminat.Log");
    ASSERT_EQ(e2e::RunWithoutTerminal(words, usual.Path()).status, 0);
    whole = test_support::MaskedReport(usual.Path() / "Dialsum.log");
  }
  test_support::TempDirectory directory;
  fs::copy_file(kLongReportLog / "Terminat.Log", directory.Path() / "Terminat.Log");
  directory.AddFile("Dialsum.log", "an earlier report\r\n");

  const e2e::DetachedRun run = e2e::RunWithoutTerminal(
      words, directory.Path(),
      {"unshare", "-m", "sh", "-c", "mount -t tmpfs none /proc/$$/fd && exec \"$0\" \"$@\""});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(test_support::MaskedReport(directory.Path() / "Dialsum.log"), whole);
  EXPECT_EQ(NamesIn(directory.Path()), (std::set<std::string>{"Dialsum.log", "Terminat.Log"}));
}

bool StraceCanTrace() {
  return std::system("strace -f -qq -o /dev/null true >/dev/null 2>&1") == 0;
}

class KillAtEachWriteTest : public testing::TestWithParam<ReportMode> {
 protected:
  // A directory with the log and an earlier report in it.
  static void Prepare(const fs::path& directory) {
    fs::copy_file(kLongReportLog / "Terminat.Log", directory / "Terminat.Log");
    fs::copy_file(kEarlierReport, directory / "Dialsum.log");
  }
};

// strace kills the program with SIGKILL as it enters its nth write, for n from 1 on, until a
// run makes all its writes; then the same at its syncs. A replace is written into a file
// without a name until it is whole, so no killed run leaves a file beside the report. The leak
// checker cannot stop the world under a tracer.
TEST_P(KillAtEachWriteTest, LeavesTheEarlierReportOrItAndTheWholeNewOne) {
  if (!StraceCanTrace()) GTEST_SKIP() << "strace is missing or cannot trace here";
  const std::string earlier = test_support::MaskedReport(kEarlierReport);
  std::string whole;
  {
    test_support::TempDirectory undisturbed;
    Prepare(undisturbed.Path());
    ASSERT_EQ(e2e::RunWithoutTerminal(GetParam().words, undisturbed.Path()).status, 0);
    whole = test_support::MaskedReport(undisturbed.Path() / "Dialsum.log");
  }
  ASSERT_NE(whole, earlier);
  ASSERT_EQ(whole.starts_with(earlier), !GetParam().replaces);

  for (const std::string call : {"write", "fsync"}) {
    int killed = 0;
    for (int nth = 1; nth <= 50; ++nth) {
      test_support::TempDirectory directory;
      Prepare(directory.Path());
      const e2e::DetachedRun run = e2e::RunWithoutTerminal(
          GetParam().words, directory.Path(),
          {"env", "LSAN_OPTIONS=detect_leaks=0", "strace", "-f", "-qq", "-o", "/dev/null", "-e",
           "trace=" + call, "-e",
           "inject=" + call + ":signal=SIGKILL:when=" + std::to_string(nth)});
      const std::string report = test_support::MaskedReport(directory.Path() / "Dialsum.log");
      EXPECT_EQ(NamesIn(directory.Path()),
                (std::set<std::string>{"Dialsum.log", "Terminat.Log"}))
          << call << " " << nth;
      if (run.status == -1) {
        ++killed;
        EXPECT_TRUE(report == earlier || report == whole)
            << "killed at " << call << " " << nth << "\n"
            << test_support::ReportDifference(whole, report);
        continue;
      }
      EXPECT_EQ(run.status, 0) << run.errors;
      EXPECT_TRUE(report == whole) << test_support::ReportDifference(whole, report);
      break;
    }
    EXPECT_GT(killed, 0) << "no run was killed at a " << call;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, KillAtEachWriteTest, testing::ValuesIn(kModes), ModeName);

}  // namespace
