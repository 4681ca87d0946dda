/*
 * Checks how program arguments become options and DOS words. ReadProgramOptions takes the options
 * at the front and joins the remaining arguments into one command tail; SplitCommandLine cuts a
 * tail of that kind into words. Both are driven by tables of cases whose failures print the input.
 * The last tests hold the version, unknown-option and usage texts to their form.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/dialsum.h"
#include "core/program_information.h"

namespace {

using dialsum::Dialsum;
using Words = std::vector<std::string>;

TEST(SplitCommandLine, SplitsAtBlanksAndTabsIntoAtMostFourWords) {
  struct Case {
    const char* tail;
    Words words;
  };
  // Words past the fourth are dropped and not joined to it: "one two three four five" ends with
  // "four". A run of blanks and tabs is one separator, and letter case stays as typed.
  const Case cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"TERMINAT.LOG", {"TERMINAT.LOG"}},
      {"a.log S:950101", {"a.log", "S:950101"}},
      {"  a.log    S:950101\t\tE:950201 ", {"a.log", "S:950101", "E:950201"}},
      {"a\tb \t c", {"a", "b", "c"}},
      {"one two three four five", {"one", "two", "three", "four"}},
      {"one two three four   five six", {"one", "two", "three", "four"}},
      {"/s", {"/s"}},
      {"ab F:o", {"ab", "F:o"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Dialsum::SplitCommandLine(c.tail), c.words) << '"' << c.tail << '"';
  }
}

TEST(SplitCommandLine, HonoursASmallerMaximum) {
  // The limit is four when the second argument is left out; with 2, the "c" is dropped in the same
  // way.
  EXPECT_EQ(Dialsum::SplitCommandLine("a b c", 2), (Words{"a", "b"}));
}

TEST(ProgramOptions, OptionWordsComeFirstAndTheRestIsTheCommandTail) {
  using dialsum::InformationRequest;
  struct Case {
    Words arguments;
    InformationRequest information;
    // The whole offending word, or empty. Letters are not taken apart, so "-hV" is unknown, and
    // case counts, so "--HELP" is too.
    const char* unknownOption;
    // The words joined by single blanks. An empty argument therefore shows as the leading blank of
    // " a.log", but one standing before an option or "--" leaves no trace.
    const char* commandTail;
  };
  // Help, version or an unknown option ends the reading, so {"--version", "a.log"} has an empty
  // tail. "/?" asks for the usage only as the first word, and being a DOS word it also stays in
  // the tail: "/? x".
  const Case cases[] = {
      {{}, InformationRequest::kNone, "", ""},
      {{"-h"}, InformationRequest::kUsage, "", ""},
      {{"--help"}, InformationRequest::kUsage, "", ""},
      {{"-V"}, InformationRequest::kVersion, "", ""},
      {{"--version", "a.log"}, InformationRequest::kVersion, "", ""},
      {{"/?", "x"}, InformationRequest::kUsage, "", "/? x"},
      {{"-x"}, InformationRequest::kNone, "-x", ""},
      {{"--bogus", "a.log"}, InformationRequest::kNone, "--bogus", ""},
      {{"-"}, InformationRequest::kNone, "-", ""},
      {{"-hV"}, InformationRequest::kNone, "-hV", ""},
      {{"--HELP"}, InformationRequest::kNone, "--HELP", ""},
      // The first of help, version and an unknown word decides.
      {{"-h", "-x"}, InformationRequest::kUsage, "", ""},
      {{"-x", "-h"}, InformationRequest::kNone, "-x", ""},
      {{"-V", "-h"}, InformationRequest::kVersion, "", ""},
      // "--" ends the options: what follows is the DOS words, dashes and all.
      {{"--"}, InformationRequest::kNone, "", ""},
      {{"--", "-odd.log", "F:O"}, InformationRequest::kNone, "", "-odd.log F:O"},
      {{"--", "--"}, InformationRequest::kNone, "", "--"},
      {{"--", "-h"}, InformationRequest::kNone, "", "-h"},
      // The first DOS word ends the options; later words are DOS words as they stand.
      {{"a.log", "S:950102", "-h"}, InformationRequest::kNone, "", "a.log S:950102 -h"},
      {{"/S:950102", "F:O"}, InformationRequest::kNone, "", "/S:950102 F:O"},
      {{"a.log", "/?"}, InformationRequest::kNone, "", "a.log /?"},
      {{"", "a.log"}, InformationRequest::kNone, "", " a.log"},
      // An argument of blanks alone is no word: the options go on past it.
      {{"", "-x"}, InformationRequest::kNone, "-x", ""},
      {{" \t", "-h", "a.log"}, InformationRequest::kUsage, "", ""},
      {{"", "--", "", "-odd.log"}, InformationRequest::kNone, "", " -odd.log"},
  };
  for (const Case& c : cases) {
    const dialsum::ProgramOptions options = dialsum::ReadProgramOptions(c.arguments);
    const std::string shown = testing::PrintToString(c.arguments);
    EXPECT_EQ(options.information, c.information) << shown;
    EXPECT_EQ(options.unknownOption, c.unknownOption) << shown;
    EXPECT_EQ(options.commandTail, c.commandTail) << shown;
  }
}

TEST(ProgramOptions, AnExportOptionIsNoDosWordAndTheLastOneCounts) {
  using dialsum::ExportForm;
  struct Case {
    Words arguments;
    std::optional<ExportForm> exportForm;
    const char* commandTail;
  };
  // An export option counts only ahead of the first DOS word: {"a.log", "--csv"} sets no form and
  // keeps "--csv" in the tail. Unlike help and version it lets the reading go on, which is how
  // "--json" can replace "--csv".
  const Case cases[] = {
      {{"a.log"}, std::nullopt, "a.log"},
      {{"--csv", "a.log", "S:950101", "E:950201", "F:O"},
       ExportForm::kCsv,
       "a.log S:950101 E:950201 F:O"},
      {{"--json"}, ExportForm::kJson, ""},
      {{"--audit", "--", "--csv"}, ExportForm::kAudit, "--csv"},
      {{"--csv", "--json"}, ExportForm::kJson, ""},
      {{"a.log", "--csv"}, std::nullopt, "a.log --csv"},
      {{"", "--csv", "a.log"}, ExportForm::kCsv, "a.log"},
  };
  for (const Case& c : cases) {
    const dialsum::ProgramOptions options = dialsum::ReadProgramOptions(c.arguments);
    const std::string shown = testing::PrintToString(c.arguments);
    EXPECT_EQ(options.exportForm, c.exportForm) << shown;
    EXPECT_EQ(options.commandTail, c.commandTail) << shown;
    EXPECT_EQ(options.unknownOption, "") << shown;
  }
}

TEST(ProgramInformation, VersionAndUnknownOptionAreOneLineEach) {
  // Both texts bring their own line end, so they can be written out as they are.
  EXPECT_EQ(dialsum::VersionText("V 1.07"), "Dialsum V 1.07\n");
  EXPECT_EQ(dialsum::UnknownOptionText("-x"),
            "dialsum: unknown option '-x'; try 'dialsum --help'\n");
}

TEST(ProgramInformation, UsageTextFitsAnEightyColumnTerminal) {
  const std::string text = dialsum::UsageText();
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // The text must end with a line end. Stopping here also keeps the loop finite: npos + 1 is 0,
    // which would start it over from the first line.
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - start, 79u) << text.substr(start, end - start);
    start = end + 1;
  }
}

}  // namespace
