// The option words of the built program, without a terminal: what each prints, its exit status,
// and whether the report file was touched. Options are read before any file is opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/program_information.h"
#include "program_runs.h"

namespace e2e {
namespace {

// Taken from the function in the program's core, so a change of the usage text needs no change
// here. The version and the terminal message below are spelled out and must be changed along with
// the program.
const std::string kUsage = dialsum::UsageText();
const std::string kVersion = "Dialsum V 1.07\n";
const std::string kNeedsATerminal =
    "dialsum: the interactive program needs a terminal; to write a batch summary without one, "
    "name the usage log: dialsum TERMINAT.LOG\n";

// One run of the program and all that is expected of it. The name becomes part of the test's name,
// so it must be unique and hold only letters, digits and underscores. The output and errors are
// compared whole, so an empty string means that nothing may be printed.
struct OptionCase {
  const char* name;
  std::vector<std::string> words;
  int status;
  std::string output;
  std::string errors;
  bool reportWritten;
};

// GoogleTest finds this by the argument's type and shows the case by name; without it a failure
// would print the bytes of the struct.
void PrintTo(const OptionCase& optionCase, std::ostream* out) { *out << optionCase.name; }

class OptionWordsTest : public testing::TestWithParam<OptionCase> {};

TEST_P(OptionWordsTest, StatusOutputErrorsAndReport) {
  const OptionCase& optionCase = GetParam();
  // A new directory for each case: a report left by one case cannot be taken for another's.
  LogDirectory logs;
  // A log whose name starts with a dash, for the case that puts "--" before it; "-x" without that
  // word is refused as an unknown option.
  std::filesystem::copy_file(logs.Path() / "Terminat.Log", logs.Path() / "-odd.log");

  const DetachedRun run = RunWithoutTerminal(optionCase.words, logs.Path());
  EXPECT_EQ(run.status, optionCase.status);
  EXPECT_EQ(run.output, optionCase.output);
  EXPECT_EQ(run.errors, optionCase.errors);
  // Failure and report are separate matters: a missing log ends with status 2 and still leaves a
  // report, while an unknown option ends with 2 and leaves none.
  EXPECT_EQ(logs.HasReport(), optionCase.reportWritten);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionWordsTest,
    testing::Values(
        OptionCase{"short_help", {"-h"}, 0, kUsage, "", false},
        OptionCase{"long_help", {"--help"}, 0, kUsage, "", false},
        OptionCase{"dos_help", {"/?"}, 0, kUsage, "", false},
        OptionCase{"short_version", {"-V"}, 0, kVersion, "", false},
        OptionCase{"long_version", {"--version"}, 0, kVersion, "", false},
        OptionCase{"unknown_short_option",
                   {"-x"},
                   2,
                   "",
                   "dialsum: unknown option '-x'; try 'dialsum --help'\n",
                   false},
        OptionCase{"unknown_long_option",
                   {"--bogus"},
                   2,
                   "",
                   "dialsum: unknown option '--bogus'; try 'dialsum --help'\n",
                   false},
        OptionCase{"unknown_option_before_a_log",
                   {"-x", "Terminat.Log", "F:O"},
                   2,
                   "",
                   "dialsum: unknown option '-x'; try 'dialsum --help'\n",
                   false},
        OptionCase{"end_of_options_then_a_dashed_log", {"--", "-odd.log", "F:O"}, 0, "", "", true},
        OptionCase{"end_of_options_alone_is_interactive", {"--"}, 2, "", kNeedsATerminal, false},
        OptionCase{"log_missing", {"Missing.Log"}, 2, "", "dialsum: Missing.Log not found\n", true},
        OptionCase{"option_word_first",
                   {"F:O"},
                   2,
                   "",
                   "dialsum: F:O not found; put the usage log first: dialsum Terminat.Log F:O\n",
                   true}),
    [](const testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

// Output that never arrives is a failure, said on standard error, never a success.
TEST(OptionOutputTest, AFullStandardOutputIsAFailure) {
  LogDirectory logs;
  // The shell takes the first word after its command string, the program's path, as $0 and the
  // rest as $@. The redirection replaces the captured standard output with a device on which every
  // write fails for lack of space. With exec the program takes the shell's place, so the status is
  // its own.
  const std::vector<std::string> toAFullDevice = {"sh", "-c", "exec \"$0\" \"$@\" >/dev/full"};
  for (const char* option : {"--help", "--version", "--csv"}) {
    const DetachedRun run = RunWithoutTerminal({option}, logs.Path(), toAFullDevice);
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_EQ(run.errors, "dialsum: cannot write standard output\n") << option;
  }
}

}  // namespace
}  // namespace e2e
