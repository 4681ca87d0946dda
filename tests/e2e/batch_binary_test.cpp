// The built program in batch mode without a terminal, as a scheduled job runs it: standard input
// from /dev/null, standard output to a file. Its status and report file are checked against the
// golden reports, with the report's date and time masked (the real clock runs here).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"
#include "support/report_text.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program in directory with the words as its arguments; gives its exit code, or -1
// when it did not exit by itself.
int RunWithoutTerminal(const fs::path& directory, const std::vector<std::string>& words) {
  const std::string program = e2e::BuiltProgram("dialsum").string();
  const std::string output = (directory / "stdout.txt").string();
  const std::string errors = (directory / "stderr.txt").string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || chdir(directory.c_str()) != 0) _exit(127);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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

  EXPECT_EQ(RunWithoutTerminal(directory.Path(), binaryCase.words), binaryCase.exitStatus)
      << FileBytes(directory.Path() / "stderr.txt");
  EXPECT_EQ(FileBytes(directory.Path() / "stderr.txt"), binaryCase.errors);

  const std::string expected =
      test_support::MaskReportClock(FileBytes(source / "expected.Dialsum.log"));
  const std::string actual =
      test_support::MaskReportClock(FileBytes(directory.Path() / "Dialsum.log"));
  EXPECT_TRUE(actual == expected) << test_support::ReportDifference(expected, actual);
  EXPECT_EQ(FileBytes(directory.Path() / "stdout.txt"), "")
      << "nothing is drawn without a terminal";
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
