/*
 * Checks report and screen lines as exact strings: FormatLine fills the fields of a template with
 * values, and the result must equal a text spelled out by hand, spaces included. PositionCases
 * covers whole templates and FieldCases mostly single fields; AllCases joins them into one
 * parameter list. The lines are formatted while that list is built, so the parameterised test only
 * compares two finished strings. Separate tests pin the line lengths, the refusal of unsuitable
 * values, and DecimalText, which rounds without a field.
 */
#include "report/line_template.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "report/summary_templates.h"

namespace dialsum {
namespace {

// Cuts as well as pads, since resize drops whatever lies beyond the width: a text of 40 characters
// at width 31 comes back as its first 31.
std::string PadRight(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

struct LineCase {
  std::string name;
  std::string line;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and shows a failing parameter by its case
// name instead of dumping the struct's bytes.
void PrintTo(const LineCase& lineCase, std::ostream* out) { *out << lineCase.name; }

// Lines laid out column by column: each expected text below is the concatenation of the
// columns of its line, left to right.
std::vector<LineCase> PositionCases() {
  std::vector<LineCase> cases;
  const std::string key = "Mustang Software BBS";
  // The second label consists of field characters, so its cases show that a label is copied as
  // text and takes no value; the empty one shows that the columns around it simply close up. The
  // first member is the suffix that keeps the case names distinct.
  const std::vector<std::pair<std::string, std::string>> labels = {
      {"TwoLetters", "DM"}, {"HashAndBackslash", "#\\"}, {"OneLetter", "$"}, {"NoLabel", ""}};
  for (const auto& [labelName, label] : labels) {
    cases.push_back({"ScreenEntry" + labelName,
                     FormatLine(ScreenRowTemplate(label), {3, key, 1, "17", "10", 1.2, 0.4}),
                     " " + std::string("  3") + " " + PadRight(key, 31) + "  " + " 1" + ":" + "17" +
                         ":" + "10" + "    " + label + "    1.20" + "    " + label + "  0.40"});
    // The heading takes no label, so each pass expects the same text and differs only in its case
    // name.
    cases.push_back(
        {"ReportColumnLine" + labelName, FormatLine(FileHeadTemplate(), {"System Name"}),
         "Calls  " + PadRight("System Name", 31) + "   Time      Total Cost   Cost Per Call "});
    cases.push_back({"ReportEntry" + labelName,
                     FormatLine(FileRowTemplate(label), {3, key, 1, "17", "10", 1.2, 0.4}),
                     "  " + std::string("  3") + "  " + PadRight(key, 31) + " " + " 1" + ":" +
                         "17" + ":" + "10" + "   " + label + "  " + "    1.20" + "    " + label +
                         " " + " 0.40"});
    // 12345.5 exactly fills its nine positions as "12,345.50". 1028.79 does not fit the five
    // positions of the last field, so it is written in full behind a "%", and without a comma
    // because that field has none.
    cases.push_back(
        {"ReportCategoryTotal" + labelName,
         FormatLine(FileTotalTemplate(label), {12, "BBS Calls", 23, "05", "00", 12345.5, 1028.79}),
         " " + std::string("  12") + "  " + "Total Number of " + PadRight("BBS Calls", 15) + " " +
             "23" + ":" + "05" + ":" + "00" + "   " + label + " " + "12,345.50" + "    " + label +
             " " + "%1028.79"});
    // No name is passed, so this template takes six values where the entry takes seven. 99.999
    // rounds up into a third digit before the point.
    cases.push_back({"ReportGrandTotal" + labelName,
                     FormatLine(GrandTotalTemplate(label), {47, 2, "59", "01", 99.999, 2.127}),
                     " " + std::string("  47") + "  Total Calls Made In Period      " + " 2" + ":" +
                         "59" + ":" + "01" + "   " + label + " " + "   100.00" + "    " + label +
                         " " + " 2.13"});
  }
  return cases;
}

std::string Field(std::string_view format, FieldValue value) {
  return FormatLine({FormatPiece(format)}, {value});
}

// A value too wide for its field is written in full after a "%", which pushes the rest of the line
// right. Commas and a minus sign use up positions: "#,###.##" is eight wide, so 1234.5 fits as
// "1,234.50" but 12345.678 becomes "%12,345.68". Rounding goes by the stored binary value, with
// exact halves away from zero: 0.125 gives 0.13, while 1.005 is stored just below the half and
// gives 1.00.
std::vector<LineCase> FieldCases() {
  const std::string dm = "DM";
  return {
      {"CostPerCallFitsTheScreen",
       FormatLine(ScreenRowTemplate(dm), {1, "X", 0, "00", "01", 123.45, 123.45}),
       "   1 " + PadRight("X", 31) + "   0:00:01    DM  123.45    DM123.45"},
      {"CostPerCallOverflowsTheReportAndMovesNothingBefore",
       FormatLine(FileRowTemplate(dm), {1, "X", 0, "00", "01", 123.45, 123.45}),
       "    1  " + PadRight("X", 31) + "  0:00:01   DM    123.45    DM %123.45"},
      {"CallsAbove999MoveTheLineRight",
       FormatLine(ScreenRowTemplate(dm), {1000, "X", 5, "00", "00", 9999.99, 10.0}),
       " %1000 " + PadRight("X", 31) + "   5:00:00    DM9,999.99    DM 10.00"},
      {"HoursAbove99", FormatLine(FileRowTemplate(dm), {999, "X", 100, "59", "59", 0.0, 0.0}),
       "  999  " + PadRight("X", 31) + " %100:59:59   DM      0.00    DM  0.00"},
      {"KeyCutToItsField",
       FormatLine(FileHeadTemplate(), {"A Name Much Longer Than Thirty-One Characters"}),
       "Calls  A Name Much Longer Than Thirty-   Time      Total Cost   Cost Per Call "},
      {"ZeroBeforeThePoint", Field("###.##", 0.4), "  0.40"},
      {"ZeroInAWholeNumberField", Field("###", 0.0), "  0"},
      {"ZeroDecimals", Field("#,###.##", 0.0), "    0.00"},
      {"PointWithoutDigitBefore", Field(".##", 0.5), ".50"},
      {"CommaTakesAPosition", Field("#,###.##", 1234.5), "1,234.50"},
      {"CommaWhereverItStandsBeforeThePoint", Field("###,#.##", 1234.5), "1,234.50"},
      {"CommasInAWideOverflow", Field("#,###.##", 12345.678), "%12,345.68"},
      {"CommasInAWholeNumberField", Field("#,###,###", 1234567), "1,234,567"},
      {"CommaAfterThePointOnlyWidens", Field("##.#,#", 1234.5), "%1234.50"},
      {"RoundingCarriesIntoANewDigit", Field("##.##", 9.996), "10.00"},
      {"RoundingPastTheWidth", Field("#.##", 9.999), "%10.00"},
      {"HalfwayGoesUp", Field("#.##", 0.125), "0.13"},
      {"JustBelowHalfwayGoesDown", Field("#.##", 0.145), "0.14"},
      {"HalfwayBelowTheSecondDecimal", Field("#.##", 0.375), "0.38"},
      {"BinaryBelowAWholeNumberHalf", Field("#.##", 9.995), "9.99"},
      {"BinaryBelowHalfway", Field("#.##", 1.005), "1.00"},
      {"BinaryBelowHalfwayAgain", Field("#.##", 2.675), "2.67"},
      {"HalfwayInAWholeNumberField", Field("###", 2.5), "  3"},
      {"HalfAnOddNumber", Field("###", 3.5), "  4"},
      {"HalfwayNegativeAwayFromZero", Field("##.##", -0.125), "-0.13"},
      {"NegativeHalfInAWholeNumberField", Field("###", -2.5), " -3"},
      {"NegativeTakesAPosition", Field("##.##", -1.5), "-1.50"},
      {"NegativeOverflow", Field("##.##", -12.5), "%-12.50"},
      {"NegativeBelowOneDropsTheZeroWhenFull", Field("#.##", -0.5), "-.50"},
      {"NegativeBelowOneKeepsTheZeroWithRoom", Field("##.##", -0.5), "-0.50"},
      {"NegativeRoundedToZeroKeepsItsSign", Field("###.##", -0.001), " -0.00"},
      {"NegativeZeroHasNoSign", Field("###.##", -0.0), "  0.00"},
      {"NegativeWithCommas", Field("#,###", -1234), "%-1,234"},
      {"NegativeWholeNumber", Field("###", std::int64_t{-12}), "-12"},
      {"NegativeCost", FormatLine(FileRowTemplate(dm), {1, "X", 0, "00", "30", -1.2, -1.2}),
       "    1  " + PadRight("X", 31) + "  0:00:30   DM     -1.20    DM -1.20"},
      {"IntegerWithDecimals", Field("##.##", 3), " 3.00"},
      {"WideIntegerInFull", Field("###", std::int64_t{123456789012345}), "%123456789012345"},
      {"AdjacentBackslashesAreTwoWide", Field("\\\\", "7"), "7 "},
      {"TextFieldOfThree", Field("<\\ \\>", "abcd"), "<abc>"},
      {"LoneBackslashIsLiteral", FormatLine({FormatPiece("a\\b ## \\")}, {5}), "a\\b  5 \\"},
      {"PointWithoutDigitsIsLiteral", FormatLine({FormatPiece("end. ##")}, {5}), "end.  5"},
      {"FieldsInALiteralPieceAreCopied",
       FormatLine({LiteralPiece("##.## \\ \\ "), FormatPiece("##")}, {7}), "##.## \\ \\  7"},
  };
}

class LineTemplateTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineTemplateTest, WritesTheLine) { EXPECT_EQ(GetParam().line, GetParam().expected); }

std::vector<LineCase> AllCases() {
  std::vector<LineCase> cases = PositionCases();
  // The temporary vector lives until the loop ends, so its elements can be moved out.
  for (LineCase& lineCase : FieldCases()) cases.push_back(std::move(lineCase));
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Lines, LineTemplateTest, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<LineCase>& info) {
                           // GoogleTest appends this to the test name, so it must be unique in the
                           // suite and hold only letters, digits and underscores.
                           return info.param.name;
                         });

TEST(LineTemplateLengths, TwoLetterLabelGivesTheDocumentedLengths) {
  // An empty key still takes its 31 columns. Up to the seconds the line has 46 characters; the
  // total cost adds 4 + 2 + 8 and the cost per call 4 + 2 + 6, which makes 72. A label of another
  // length would shift the sum by twice the difference.
  EXPECT_EQ(FormatLine(ScreenRowTemplate("DM"), {3, "", 1, "17", "10", 1.2, 0.4}).size(), 72u);
  EXPECT_EQ(FormatLine(FileHeadTemplate(), {""}).size(), 78u);
  EXPECT_EQ(FormatLine(FileRowTemplate("DM"), {3, "", 1, "17", "10", 1.2, 0.4}).size(), 74u);
  EXPECT_EQ(FormatLine(FileTotalTemplate("DM"), {3, "", 1, "17", "10", 1.2, 0.4}).size(), 74u);
  EXPECT_EQ(FormatLine(GrandTotalTemplate("DM"), {3, 1, "17", "10", 1.2, 0.4}).size(), 74u);
}

TEST(LineTemplateMisuse, ValuesThatDoNotMatchTheFieldsAreRefused) {
  // In order: a field left without a value, a value left without a field, text for a numeric
  // field, a number for a text field, and a number that is not finite.
  EXPECT_THROW(FormatLine({FormatPiece("## ##")}, {1}), std::invalid_argument);
  EXPECT_THROW(FormatLine({FormatPiece("##")}, {1, 2}), std::invalid_argument);
  EXPECT_THROW(FormatLine({FormatPiece("##")}, {"text"}), std::invalid_argument);
  EXPECT_THROW(FormatLine({FormatPiece("\\ \\")}, {1}), std::invalid_argument);
  EXPECT_THROW(FormatLine({FormatPiece("##")}, {std::numeric_limits<double>::infinity()}),
               std::invalid_argument);
}

}  // namespace
}  // namespace dialsum

namespace dialsum {
namespace {

// The exports write the report's rounding without its field widths.
TEST(DecimalText, RoundsAsANumericFieldDoesWithoutWidthOrGrouping) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // The halves and the kept minus sign match the field cases above, but 1234567.891 gets no
  // commas, and zero decimals leave out the point too.
  const Case cases[] = {
      {1.2, 2, "1.20"},     {0.125, 2, "0.13"}, {0.145, 2, "0.14"}, {1234567.891, 2, "1234567.89"},
      {-0.001, 2, "-0.00"}, {-2.5, 0, "-3"},    {0.0, 2, "0.00"},   {99.995, 2, "100.00"}};
  for (const Case& c : cases) EXPECT_EQ(DecimalText(c.value, c.decimals), c.text) << c.value;
  EXPECT_THROW(DecimalText(std::numeric_limits<double>::quiet_NaN(), 2), std::invalid_argument);
}

}  // namespace
}  // namespace dialsum
