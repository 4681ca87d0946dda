// Batch runs over small usage logs: each report file must equal, byte for byte, the one worked
// out by hand for its log (tests/fixtures/golden/<case>/expected.Dialsum.log).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/dialsum.h"
#include "kit/backend.h"
#include "report/report_clock.h"
#include "support/file_bytes.h"
#include "support/report_text.h"
#include "support/temp_directory.h"

namespace dialsum {
namespace {

namespace fs = std::filesystem;

constexpr LocalTime kReportTime{1995, 12, 20, 14, 5, 9};
constexpr LocalTime kLaterReportTime{1995, 12, 21, 9, 30, 0};

struct BatchRun {
  const char* commandTail;
  int exitStatus;
  LocalTime time = kReportTime;
};

// A case directory holds the usage log (in a subdirectory when the command names one), optionally
// the report file found before the first run (existing.Dialsum.log), and the report expected
// after the last run.
struct GoldenCase {
  const char* name;
  std::vector<BatchRun> runs;
};

void PrintTo(const GoldenCase& golden, std::ostream* out) { *out << golden.name; }

fs::path CaseDirectory(const GoldenCase& golden) {
  return fs::path(DIALSUM_FIXTURE_DIR) / "golden" / golden.name;
}

// Everything of the case but the expected report; the report found before the first run is
// put in place under its own name.
void CopyCaseFiles(const fs::path& source, const fs::path& target) {
  fs::copy(source, target, fs::copy_options::recursive);
  fs::remove(target / "expected.Dialsum.log");
  if (fs::exists(target / "existing.Dialsum.log")) {
    fs::rename(target / "existing.Dialsum.log", target / "Dialsum.log");
  }
}

class BatchReportGoldenTest : public testing::TestWithParam<GoldenCase> {
 protected:
  void TearDown() override { FixLocalTime(std::nullopt); }

  test_support::TempDirectory directory;
};

TEST_P(BatchReportGoldenTest, ReportEqualsTheWorkedOutOne) {
  const GoldenCase& golden = GetParam();
  const fs::path source = CaseDirectory(golden);
  CopyCaseFiles(source, directory.Path());
  test_support::CurrentDirectoryGuard inDirectory(directory.Path());

  for (const BatchRun& run : golden.runs) {
    kit::InstallBackend(kit::MakeUnattendedBackend());
    FixLocalTime(run.time);
    Dialsum program;
    EXPECT_EQ(program.StartUp(run.commandTail), run.exitStatus) << run.commandTail;
  }

  const std::string expected = ReadFileBytes(source / "expected.Dialsum.log");
  const std::string actual = ReadFileBytes(directory.Path() / "Dialsum.log");
  EXPECT_TRUE(actual == expected) << test_support::ReportDifference(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchReportGoldenTest,
    testing::Values(
        // BBS, voice and manual calls: ties in the order of calls, dashes in names, a busy
        // give-up and redials, a too-short number, one-character and empty keys, time carried,
        // halves of a cent; no window, so the period ends at the last dated line the scan read.
        GoldenCase{"dialled_calls", {{"Terminat.Log", 0}}},
        // Mail and fax calls in a window whose end date is excluded: YooHoo before and after
        // EMSI, busy redials, a new node called while waiting, another number dialled, fax
        // station ids long and short, "1601" numbers, a fax record running into the end date.
        GoldenCase{"mail_and_fax_window", {{"Terminat.Log S:950103 E:950106", 0}}},
        // "F:" replaces what was there (a window without end, whose period ends at the last
        // date read), the next run appends its own report; the first cost line has no
        // currency, the next one a one-character label.
        GoldenCase{"replace_then_append",
                   {{"Terminat.Log f:o", 0}, {"Terminat.Log /E:950104", 0, kLaterReportTime}}},
        // Values wider than their fields, an empty currency label, a cost per call exactly
        // halfway (0.125) and one just below halfway (0.145).
        GoldenCase{"wide_values", {{"Terminat.Log", 0}}},
        // LF and CR line ends, a Ctrl-Z end mark, give-ups on "End" and "Start", a dialling line
        // naming "Calling", a key wider than its column, a phonebook line without a comma, a fax
        // start line without "to", no amount, twelve hours in a one-digit hour, and a fifth
        // word that is not read.
        GoldenCase{"log_oddities", {{"Terminat.Log /s:950102 e:950105 x S:950104", 0}}},
        // Start and end on the same day: only the first line of that day is dispatched. The log
        // is named by a DOS path, its name in other letter case than the file's.
        GoldenCase{"same_day_window", {{"LOGS\\terminat.log S:950105 E:950105", 0}}},
        // A currency label of template characters and bytes of code page 437 are copied as
        // they stand.
        GoldenCase{"literal_bytes", {{"Terminat.Log", 0}}},
        // A fifty-first key finds its table full and is left out; the first key still counts.
        GoldenCase{"table_full", {{"Terminat.Log", 0}}},
        GoldenCase{"log_ends_in_record", {{"Terminat.Log", 1}}},
        GoldenCase{"malformed_cost_line", {{"Terminat.Log", 1}}},
        GoldenCase{"log_missing", {{"Missing.Log", 2}}},
        // A first word longer than two characters names the log, even as an option word.
        GoldenCase{"option_as_first_word", {{"S:950101 Terminat.Log", 2}}},
        GoldenCase{"window_without_calls", {{"Terminat.Log S:950105 E:950106", 1}}},
        // The start lies after the last line of the log: no line opens the window.
        GoldenCase{"window_start_on_no_line", {{"Terminat.Log S:950110", 1}}}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dialsum
