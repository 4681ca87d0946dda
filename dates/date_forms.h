// The forms a date of the date window takes: the "DD/MM/YY" entry of the date field, the
// 11-character date field of a usage-log line (' 5/Jan/1995') and the YYMMDD of the command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dates {

// 1 to 12 for "JAN" to "DEC" in any letter case; 0 for anything else.
int MonthNumber(std::string_view abbreviation);

// "Jan" to "Dec"; the empty text for a month outside 1-12.
std::string MonthAbbreviation(int month);

// "19" + yy when yy is above 50, else "20" + yy.
std::string FourDigitYear(std::string_view twoDigitYear);

// "05/01/95" gives '05/Jan/1995'.
std::string EntryToDateField(std::string_view entry);

// An entry names a day within its month's length (29 in February of a year divisible by 4);
// a cleared entry (8 blanks) does not.
bool IsValidEntry(std::string_view entry);

// The start entry offered for the first date field of the log: ' 5/Jan/1995' gives ' 5/01/95'
// (January when the month is not recognised).
std::string StartDefault(std::string_view firstDateField);

// The end entry offered: the day and year of the entry last taken with the month after the
// start entry's; after December, January of the year after the start's.
std::string EndDefault(std::string_view lastEntry, std::string_view startEntry);

// YYMMDD as the date-field form: "950115" gives '15/Jan/1995'. Nothing for a value that is not
// six digits with a month 01-12; the day is taken as given.
std::optional<std::string> YymmddToDateField(std::string_view yymmdd);

// The date-field form writes a day below 10 with a blank: '05/Jan/1995' becomes ' 5/Jan/1995'.
void BlankLeadingZero(std::string& date);

}  // namespace dates
