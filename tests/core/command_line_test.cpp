#include <gtest/gtest.h>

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
  EXPECT_EQ(Dialsum::SplitCommandLine("a b c", 2), (Words{"a", "b"}));
}

TEST(ProgramInformation, OnlyTheFirstWordAsksForIt) {
  using dialsum::InformationRequest;
  EXPECT_EQ(dialsum::RequestedInformation({"--help"}), InformationRequest::kUsage);
  EXPECT_EQ(dialsum::RequestedInformation({"/?", "x"}), InformationRequest::kUsage);
  EXPECT_EQ(dialsum::RequestedInformation({"--version"}), InformationRequest::kVersion);
  EXPECT_EQ(dialsum::RequestedInformation({}), InformationRequest::kNone);
  EXPECT_EQ(dialsum::RequestedInformation({"a.log", "--help"}), InformationRequest::kNone);
  EXPECT_EQ(dialsum::RequestedInformation({"/H"}), InformationRequest::kNone);
  EXPECT_EQ(dialsum::VersionText("V 1.07"), "Dialsum V 1.07\n");
}

TEST(ProgramInformation, UsageTextFitsAnEightyColumnTerminal) {
  const std::string text = dialsum::UsageText();
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - start, 79u) << text.substr(start, end - start);
    start = end + 1;
  }
}

}  // namespace
