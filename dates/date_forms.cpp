/*
 * Cuts dates out of fixed character positions and puts them together again in the other forms,
 * keeping no state between calls. The two-character entry helpers serve validation, conversion and
 * the offered defaults alike, so they rely on day, month and year standing at positions 1, 4 and
 * 7. One month table answers both directions, number to name and name to number. Conversion does
 * not check its input: EntryToDateField gives an empty month name for a bad month, so a caller has
 * to ask IsValidEntry as well.
 */
#include "dates/date_forms.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "dates/text_case.h"
#include "text/basic_text.h"

namespace dates {
namespace {

constexpr std::array<std::string_view, 12> kMonthAbbreviations{
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<int, 12> kMonthLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kFebruary = 2;
constexpr int kDecember = 12;
constexpr int kLastNineteenHundredsYear = 50;

int NumberOf(std::string_view text) { return static_cast<int>(basic::Val(text)); }

std::string TwoDigits(int number) {
  char digits[8];
  // The remainder carries a year over the century: 99 + 1 = 100 is written "00".
  std::snprintf(digits, sizeof digits, "%02d", number % 100);
  return digits;
}

// The parts of a "DD/MM/YY" entry.
std::string_view EntryDay(std::string_view entry) { return basic::Mid(entry, 1, 2); }
std::string_view EntryMonth(std::string_view entry) { return basic::Mid(entry, 4, 2); }
std::string_view EntryYear(std::string_view entry) { return basic::Mid(entry, 7, 2); }

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), basic::IsDigit);
}

}  // namespace

int MonthNumber(std::string_view abbreviation) {
  const std::string upper = basic::UpperCase(abbreviation);
  // The whole text has to match a table entry, so "JANUARY" is not found and gives 0.
  const auto found = std::find(kMonthAbbreviations.begin(), kMonthAbbreviations.end(), upper);
  return found == kMonthAbbreviations.end()
             ? 0
             : static_cast<int>(found - kMonthAbbreviations.begin()) + 1;
}

std::string MonthAbbreviation(int month) {
  if (month < 1 || month > 12) return {};
  return ProperCase(kMonthAbbreviations[static_cast<std::size_t>(month - 1)]);
}

std::string FourDigitYear(std::string_view twoDigitYear) {
  // 51 gives "1951" and 50 gives "2050"; the two characters are appended as they stand, blanks
  // included.
  return (NumberOf(twoDigitYear) > kLastNineteenHundredsYear ? "19" : "20") +
         std::string{twoDigitYear};
}

std::string EntryToDateField(std::string_view entry) {
  return std::string{EntryDay(entry)} + "/" + MonthAbbreviation(NumberOf(EntryMonth(entry))) + "/" +
         FourDigitYear(EntryYear(entry));
}

bool IsValidEntry(std::string_view entry) {
  if (basic::Trim(entry).empty()) return false;
  const int month = NumberOf(EntryMonth(entry));
  if (month < 1 || month > 12) return false;
  int length = kMonthLengths[static_cast<std::size_t>(month - 1)];
  // Divisibility by 4 is enough because two digits only reach 1951 to 2050, and 2000, the one
  // century year there, is a leap year.
  if (month == kFebruary && NumberOf(FourDigitYear(EntryYear(entry))) % 4 == 0) length = 29;
  return NumberOf(EntryDay(entry)) <= length;
}

std::string StartDefault(std::string_view firstDateField) {
  const int month = std::max(MonthNumber(basic::Mid(firstDateField, 4, 3)), 1);
  return std::string{basic::Left(firstDateField, 2)} + "/" + TwoDigits(month) + "/" +
         std::string{basic::Right(firstDateField, 2)};
}

std::string EndDefault(std::string_view lastEntry, std::string_view startEntry) {
  const int startMonth = NumberOf(EntryMonth(startEntry));
  const bool afterDecember = startMonth == kDecember;
  const std::string month = afterDecember ? "01" : TwoDigits(startMonth + 1);
  // The year after December is counted from the start entry, so repeated tries do not push it
  // further: a start of "15/12/99" offers month "01" and year "00".
  const std::string year = afterDecember ? TwoDigits(NumberOf(EntryYear(startEntry)) + 1)
                                         : std::string{EntryYear(lastEntry)};
  return std::string{EntryDay(lastEntry)} + "/" + month + "/" + year;
}

std::optional<std::string> YymmddToDateField(std::string_view yymmdd) {
  // The length and digit checks come first because the cuts below assume six characters.
  if (yymmdd.size() != 6 || !AllDigits(yymmdd)) return std::nullopt;
  const std::string abbreviation = MonthAbbreviation(NumberOf(yymmdd.substr(2, 2)));
  if (abbreviation.empty()) return std::nullopt;
  return std::string{yymmdd.substr(4, 2)} + "/" + abbreviation + "/" +
         FourDigitYear(yymmdd.substr(0, 2));
}

void BlankLeadingZero(std::string& date) {
  // The zero is replaced, not removed, which keeps the field 11 characters wide.
  if (!date.empty() && date.front() == '0') date.front() = ' ';
}

}  // namespace dates
