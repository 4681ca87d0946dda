#include "text/basic_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(BasicText, MidLeftRightReadPastTheEndAsBasicDoes) {
  EXPECT_EQ(basic::Mid("Dialing", 3, 2), "al");
  EXPECT_EQ(basic::Mid("Dialing", 5), "ing");
  EXPECT_EQ(basic::Mid("Dialing", 8), "");
  EXPECT_EQ(basic::Mid("Dialing", 0, 3), "Dia");  // a start of 0 reads from the first character
  EXPECT_EQ(basic::Mid("Dial", 2, 99), "ial");
  EXPECT_EQ(basic::Left("Dial", 9), "Dial");
  EXPECT_EQ(basic::Right("Dial", 2), "al");
  EXPECT_EQ(basic::Right("Dial", 0), "");
}

TEST(BasicText, InstrGivesZeroWhenNotFound) {
  EXPECT_EQ(basic::Instr(1, "a=b=c", "="), 2);
  EXPECT_EQ(basic::Instr(3, "a=b=c", "="), 4);
  EXPECT_EQ(basic::Instr(1, "abc", "="), 0);
  EXPECT_EQ(basic::Instr(9, "abc", "a"), 0);
}

// Texts up to three blocks long, with the character at each place, twice, or not at all, and a
// search from each place: the same as a plain search, in the text's own bytes only.
TEST(BasicText, FindCharacterFindsWhatAPlainSearchFinds) {
  for (std::size_t length = 0; length <= 48; ++length) {
    for (std::size_t place = 0; place <= length; ++place) {
      std::string line(length + 1, '=');  // a byte past the text that must not be found
      line.replace(0, length, length, 'x');
      if (place < length) line[place] = '=';
      if (place + 7 < length) line[place + 7] = '=';
      const std::string_view text(line.data(), length);
      for (std::size_t from = 0; from <= length; ++from) {
        ASSERT_EQ(basic::FindCharacter(text, '=', from), text.find('=', from))
            << length << " " << place << " " << from;
      }
    }
  }
}

TEST(BasicText, ValReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  for (const Case& c : {Case{"  12", 12}, Case{" 5/Jan", 5}, Case{"1.20 DM", 1.2}, Case{"-3x", -3},
                        Case{"+7", 7}, Case{".5", 0.5}, Case{"1 2", 1}, Case{"\t5", 0},
                        Case{"abc", 0}, Case{"", 0}, Case{"-", 0}, Case{"5.", 5}}) {
    EXPECT_DOUBLE_EQ(basic::Val(c.text), c.value) << c.text;
  }
}

TEST(BasicText, RoundingHalvesGoToTheEvenNumber) {
  EXPECT_EQ(basic::RoundHalfEven(2.5), 2);
  EXPECT_EQ(basic::RoundHalfEven(3.5), 4);
  EXPECT_EQ(basic::RoundHalfEven(-2.5), -2);
  EXPECT_EQ(basic::RoundHalfEven(2.51), 3);
}

TEST(BasicText, TrimsBlanksOnly) {
  EXPECT_EQ(basic::Trim("  a b  "), "a b");
  EXPECT_EQ(basic::Trim("\ta\t"), "\ta\t");
  EXPECT_EQ(basic::Trim("   "), "");
  EXPECT_EQ(basic::UpperCase("Jan\x84"), "JAN\x84");
}

}  // namespace
