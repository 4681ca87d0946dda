// The built program in batch mode on logs that would never end or never come: a FIFO with and
// without a writer, an endless device, a line of 64 MB. It ends, or reads on in bounded memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "e2e/program_runs.h"
#include "support/file_bytes.h"
#include "support/open_fifo.h"
#include "support/report_text.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr long kPeakMemoryKiB = 8 * 1024;
// Only for a run that hangs: it fails the test instead of holding it up.
constexpr auto kHangLimit = 60s;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

const fs::path kDialledCalls = fs::path(DIALSUM_FIXTURE_DIR) / "golden" / "dialled_calls";

class EndlessInputTest : public testing::Test {
 protected:
  // The sanitizers' own memory comes on top of the program's: there the bound is on what a
  // run takes beyond a run of a short log.
  static long PeakMemoryBound() {
    if (!kSanitized) return kPeakMemoryKiB;
    test_support::TempDirectory shortRun;
    fs::copy_file(kDialledCalls / "Terminat.Log", shortRun.Path() / "Terminat.Log");
    return e2e::RunWithoutTerminalFor({"Terminat.Log"}, shortRun.Path(), kHangLimit).peakKiB +
           kPeakMemoryKiB;
  }

  test_support::TempDirectory directory;
};

TEST_F(EndlessInputTest, AFifoWithoutAWriterIsNothingToProcess) {
  ASSERT_EQ(mkfifo((directory.Path() / "Terminat.Log").c_str(), 0600), 0);
  const e2e::BoundedRun run =
      e2e::RunWithoutTerminalFor({"Terminat.Log"}, directory.Path(), kHangLimit);
  ASSERT_TRUE(run.ended) << "still waiting for a writer";
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(test_support::MaskedReport(directory.Path() / "Dialsum.log"),
            "MM-DD-YYYY HH:MM:SS Nothing to process in: Terminat.Log\r\n\r\n" +
                std::string(20, ' ') + "Thank You for Using DIALSUM\r\n");
}

TEST_F(EndlessInputTest, AFifoWithAWriterIsReadAsAStream) {
  test_support::OpenFifo fifo(directory.Path() / "Terminat.Log");
  ASSERT_TRUE(fifo.IsOpen());
  std::jthread writer([&] {
    fifo.Write(dialsum::ReadFileBytes(kDialledCalls / "Terminat.Log"));
    fifo.CloseWriter();
  });
  const e2e::BoundedRun run =
      e2e::RunWithoutTerminalFor({"Terminat.Log"}, directory.Path(), kHangLimit);
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::string expected = test_support::MaskedReport(kDialledCalls / "expected.Dialsum.log");
  const std::string actual = test_support::MaskedReport(directory.Path() / "Dialsum.log");
  EXPECT_TRUE(actual == expected) << test_support::ReportDifference(expected, actual);
}

// Stopped after three seconds of reading: it must still be reading, and within its memory.
TEST_F(EndlessInputTest, AnEndlessLogIsReadInBoundedMemory) {
  fs::create_symlink("/dev/zero", directory.Path() / "Terminat.Log");
  const long bound = PeakMemoryBound();
  const e2e::BoundedRun run = e2e::RunWithoutTerminalFor({"Terminat.Log"}, directory.Path(), 3s);
  EXPECT_FALSE(run.ended) << run.errors;
  EXPECT_LT(run.peakKiB, bound);
  EXPECT_FALSE(fs::exists(directory.Path() / "Dialsum.log"));
}

// A dated line of 64 MB between two records is passed over: the report is the one without it.
TEST_F(EndlessInputTest, ALineOfSixtyFourMegabytesChangesNothingInTheReport) {
  {
    // Freed before the run: the peak of a forked program counts what it had before its exec.
    std::string log = dialsum::ReadFileBytes(kDialledCalls / "Terminat.Log");
    log.insert(log.find('\n') + 1,
               " 2/Jan/1995 19:59:00  " + std::string(std::size_t{64} << 20, 'x') + "\r\n");
    directory.AddFile("Terminat.Log", log);
  }
  const long bound = PeakMemoryBound();
  const e2e::BoundedRun run =
      e2e::RunWithoutTerminalFor({"Terminat.Log"}, directory.Path(), kHangLimit);
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_LT(run.peakKiB, bound);
  const std::string expected = test_support::MaskedReport(kDialledCalls / "expected.Dialsum.log");
  const std::string actual = test_support::MaskedReport(directory.Path() / "Dialsum.log");
  EXPECT_TRUE(actual == expected) << test_support::ReportDifference(expected, actual);
}

}  // namespace
