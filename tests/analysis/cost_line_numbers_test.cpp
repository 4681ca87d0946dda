// The shape readers of a cost line's time and amount against the general reading, VAL of the
// squeezed text at fixed positions: the same values, bit for bit, for every text either takes.
#include "analysis/cost_line_numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "analysis/squeeze_spaces.h"
#include "scan_fixture.h"
#include "text/basic_text.h"

namespace dialsum {
namespace {

// The head is 28 characters long, so the time field appended to it starts at column 29, where the
// parser expects it.
constexpr const char* kCostLineHead = " 5/Jan/1995 11:03:30  Costs:";

double AmountByVal(const std::string& amount) {
  std::string text = amount;
  // Only the first comma becomes a point: "1,2,3" turns into "1.2,3", which VAL reads as 1.2
  // because it stops at the second comma.
  if (const auto comma = text.find(','); comma != std::string::npos) text[comma] = '.';
  return basic::Val(text);
}

ClockTime TimeByVal(const std::string& field) {
  const std::string time = SqueezeSpaces(field);
  const auto part = [](std::string_view text) {
    return static_cast<int>(basic::RoundHalfEven(basic::Val(text)));
  };
  // Positions count from 1: in "0:25:21" the first character is the hour, characters 3 and 4 are
  // the minutes and the last two the seconds. Blanks at the ends must be gone first, or all the
  // positions would shift.
  return {part(basic::Left(time, 1)), part(basic::Mid(time, 3, 2)), part(basic::Right(time, 2))};
}

class CostLineNumbersTest : public ScanTest {
 protected:
  void ParseCostLine(const std::string& timeField, const std::string& amount) {
    // The text is kept in the fixture, so it lives on after this helper returns and the tests look
    // at the parser.
    line = kCostLineHead + timeField + "= DM  " + amount;
    scan.Parser.CurrentLine = line;
    scan.Parser.ParseCostLine();
  }
  std::string line;
};

TEST_F(CostLineNumbersTest, AmountsOfEveryShapeReadAsVal) {
  struct Case {
    std::string amount;
    bool shaped;  // read by the shape reader
  };
  // The cases mark the limits of the shape: nine digits before the comma and six after it are
  // taken, ten or seven are not. Digits count even when they are leading zeros, so
  // "0000000000000001,5" is refused despite its small value. Fifteen digits make a whole number
  // below 2^53, which a double holds exactly.
  const Case cases[] = {
      {"   3,91", true},
      {"3,91", true},
      {"3.91", true},
      {"0,00", true},
      {"12,00 DM", true},
      {"7", true},
      {"3,", true},
      {"3.", true},
      {"1,2,3", true},
      {"1.2,3", true},
      {"1,2.3", true},
      {"1e5", true},
      {"1,5e3", true},
      {"1E+2", true},
      {"7 ,5", true},
      {" 3, 91", true},
      {"0x1A", true},
      {"123456789,123456", true},
      {"000000001,000001", true},
      {"0,1", true},
      {"0,3", true},
      {"2,675", true},
      {"", false},
      {"   ", false},
      {"-1,20", false},
      {"+1,20", false},
      {" -0,00", false},
      {",5", false},
      {".5", false},
      {"DM 3,91", false},
      {"\t3,91", false},
      {"1234567890,5", false},
      {"1,1234567", false},
      {"99999999999999999999", false},
      {"12345678901234567,5", false},
      {"0000000000000001,5", false},
  };
  for (const Case& c : cases) {
    const double expected = AmountByVal(c.amount);
    const std::optional<double> shaped = ReadAmount(c.amount);
    EXPECT_EQ(shaped.has_value(), c.shaped) << '"' << c.amount << '"';
    if (shaped) {
      // Comparing the bits also catches a difference in the last place and tells 0.0 from -0.0,
      // which == would let pass.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(*shaped), std::bit_cast<std::uint64_t>(expected))
          << '"' << c.amount << '"';
    }
    // The parser is run for refused amounts too, so its result must equal VAL whichever way it
    // reads the text.
    ParseCostLine(" 0:01:00 ", c.amount);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(scan.Parser.CallCost),
              std::bit_cast<std::uint64_t>(expected))
        << '"' << c.amount << '"';
  }
}

// Texts drawn from the characters an amount is made of, and a few it is not.
TEST(ReadAmount, RandomTextsReadAsVal) {
  std::mt19937 random(11);
  constexpr std::string_view kAlphabet = "  0123456789,,..-+eEx";
  for (int i = 0; i < 200000; ++i) {
    std::string text(random() % 20, ' ');
    for (char& c : text) c = kAlphabet[random() % kAlphabet.size()];
    // A refusal is no failure here, since the general reading covers it; only a value that differs
    // from VAL is.
    if (const std::optional<double> shaped = ReadAmount(text)) {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(*shaped),
                std::bit_cast<std::uint64_t>(AmountByVal(text)))
          << '"' << text << '"';
    }
  }
}

TEST_F(CostLineNumbersTest, TimesOfEveryShapeReadAsVal) {
  struct Case {
    std::string field;  // from column 29 up to the "="
    bool shaped;
  };
  // Blanks around the time are allowed but none inside it, and each part needs its exact number of
  // digits: one for the hour, two for minutes and seconds.
  const Case cases[] = {
      {" 0:25:21 ", true},   {"0:25:21", true},      {"   9:59:59   ", true},
      {" 0:00:00 ", true},   {" 12:00:00 ", false},  {" 0:5:21 ", false},
      {" a:bc:de ", false},  {" 0:25:2x ", false},   {"", false},
      {"  ", false},         {" 0 :25:21 ", false},  {" 0:25:21:00 ", false},
      {" 0-25-21 ", false},  {" 0:25  :21 ", false}, {"\t0:25:21 ", false},
      {" -1:25:21 ", false}, {" 0:25:21", true},     {"0:25:21x", false},
  };
  for (const Case& c : cases) {
    const ClockTime expected = TimeByVal(c.field);
    const std::optional<ClockTime> shaped = ReadClockTime(c.field);
    EXPECT_EQ(shaped.has_value(), c.shaped) << '"' << c.field << '"';
    if (shaped) {
      EXPECT_EQ(shaped->hours, expected.hours) << '"' << c.field << '"';
      EXPECT_EQ(shaped->minutes, expected.minutes) << '"' << c.field << '"';
      EXPECT_EQ(shaped->seconds, expected.seconds) << '"' << c.field << '"';
    }
    ParseCostLine(c.field, "0,23");
    EXPECT_EQ(scan.Parser.CallHours, expected.hours) << '"' << c.field << '"';
    EXPECT_EQ(scan.Parser.CallMinutes, expected.minutes) << '"' << c.field << '"';
    EXPECT_EQ(scan.Parser.CallSeconds, expected.seconds) << '"' << c.field << '"';
  }
}

}  // namespace
}  // namespace dialsum
