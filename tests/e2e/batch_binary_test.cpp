// The built program in batch mode without a terminal, as a scheduled job runs it: standard input
// from /dev/null, standard output to a file. Its status and report file are checked against the
// golden reports, with the report's date and time masked (the real clock runs here).
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/program_runs.h"
#include "support/report_text.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

struct BinaryCase {
  const char* golden;  // the case directory under tests/fixtures/golden
  std::vector<std::string> words;
  int exitStatus;
  std::string errors;  // standard error: one line for a failure
};

void PrintTo(const BinaryCase& binaryCase, std::ostream* out) { *out << binaryCase.golden; }

class BatchBinaryTest : public testing::TestWithParam<BinaryCase> {
 protected:
  test_support::TempDirectory directory;
};

TEST_P(BatchBinaryTest, WritesTheGoldenReportAndItsStatus) {
  const BinaryCase& binaryCase = GetParam();
  const fs::path source = fs::path(DIALSUM_FIXTURE_DIR) / "golden" / binaryCase.golden;
  fs::copy_file(source / "Terminat.Log", directory.Path() / "Terminat.Log");
  if (fs::exists(source / "existing.Dialsum.log")) {
    fs::copy_file(source / "existing.Dialsum.log", directory.Path() / "Dialsum.log");
  }

  const e2e::DetachedRun run = e2e::RunWithoutTerminal(binaryCase.words, directory.Path());
  EXPECT_EQ(run.status, binaryCase.exitStatus) << run.errors;
  EXPECT_EQ(run.errors, binaryCase.errors);

  const std::string expected = test_support::MaskedReport(source / "expected.Dialsum.log");
  const std::string actual = test_support::MaskedReport(directory.Path() / "Dialsum.log");
  EXPECT_TRUE(actual == expected) << test_support::ReportDifference(expected, actual);
  EXPECT_EQ(run.output, "") << "nothing is drawn without a terminal";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchBinaryTest,
    testing::Values(BinaryCase{"dialled_calls", {"Terminat.Log"}, 0, ""},
                    BinaryCase{"log_ends_in_record",
                               {"Terminat.Log"},
                               1,
                               "dialsum: Terminat.Log: the usage log ends inside a "
                               "call record (line 6)\n"},
                    BinaryCase{"malformed_cost_line",
                               {"Terminat.Log"},
                               1,
                               "dialsum: Terminat.Log: cost line without \"=\" after "
                               "its elapsed time (line 6)\n"},
                    BinaryCase{
                        "log_missing", {"Missing.Log"}, 2, "dialsum: Missing.Log not found\n"},
                    BinaryCase{"option_as_first_word",
                               {"S:950101", "Terminat.Log"},
                               2,
                               "dialsum: S:950101 not found; put the usage log first: "
                               "dialsum Terminat.Log S:950101\n"}),
    [](const testing::TestParamInfo<BinaryCase>& info) { return std::string(info.param.golden); });

}  // namespace
