#include "dates/date_forms.h"

#include <gtest/gtest.h>

namespace {

TEST(DateForms, MonthNumberMatchesWholeAbbreviationsInAnyCase) {
  EXPECT_EQ(dates::MonthNumber("Jan"), 1);
  EXPECT_EQ(dates::MonthNumber("dec"), 12);
  EXPECT_EQ(dates::MonthNumber("SEP"), 9);
  EXPECT_EQ(dates::MonthNumber("ANF"), 0);  // straddles JAN and FEB in the run of names
  EXPECT_EQ(dates::MonthNumber("Ja"), 0);
}

TEST(DateForms, CenturyRule) {
  EXPECT_EQ(dates::FourDigitYear("51"), "1951");
  EXPECT_EQ(dates::FourDigitYear("50"), "2050");
  EXPECT_EQ(dates::FourDigitYear("00"), "2000");
  EXPECT_EQ(dates::FourDigitYear("95"), "1995");
}

TEST(DateForms, EntryBecomesTheDateFieldForm) {
  EXPECT_EQ(dates::EntryToDateField("05/01/95"), "05/Jan/1995");
  EXPECT_EQ(dates::EntryToDateField("31/12/99"), "31/Dec/1999");
}

TEST(DateForms, EntryCheck) {
  EXPECT_TRUE(dates::IsValidEntry("29/02/96"));
  EXPECT_TRUE(dates::IsValidEntry("31/01/95"));
  EXPECT_FALSE(dates::IsValidEntry("29/02/95"));
  EXPECT_FALSE(dates::IsValidEntry("31/04/95"));
  EXPECT_FALSE(dates::IsValidEntry("        "));
}

TEST(DateForms, StartDefaultFromTheFirstDateField) {
  EXPECT_EQ(dates::StartDefault(" 5/Jan/1995"), " 5/01/95");
  EXPECT_EQ(dates::StartDefault("15/jan/1995"), "15/01/95");
  EXPECT_EQ(dates::StartDefault("28/NOV/1996"), "28/11/96");
  EXPECT_EQ(dates::StartDefault("28/Xyz/1996"), "28/01/96");
}

TEST(DateForms, EndDefaultIsTheMonthAfterTheStart) {
  EXPECT_EQ(dates::EndDefault("15/01/95", "15/01/95"), "15/02/95");
  EXPECT_EQ(dates::EndDefault("31/01/95", "31/01/95"), "31/02/95");
  EXPECT_EQ(dates::EndDefault("31/12/95", "31/12/95"), "31/01/96");
  EXPECT_EQ(dates::EndDefault("01/12/99", "01/12/99"), "01/01/00");
  // After a refused end entry its day and year stay, with the start's next month.
  EXPECT_EQ(dates::EndDefault("        ", "15/01/95"), "  /02/  ");
  EXPECT_EQ(dates::EndDefault("        ", "15/12/95"), "  /01/96");
}

TEST(DateForms, CommandLineYymmdd) {
  EXPECT_EQ(dates::YymmddToDateField("950115"), "15/Jan/1995");
  EXPECT_EQ(dates::YymmddToDateField("950201"), "01/Feb/1995");
  EXPECT_EQ(dates::YymmddToDateField("000301"), "01/Mar/2000");
  EXPECT_EQ(dates::YymmddToDateField("991231"), "31/Dec/1999");
  for (const char* notADate : {"951301", "950001", "95a101", "95 101", "-95011", "9501151", ""}) {
    EXPECT_EQ(dates::YymmddToDateField(notADate), std::nullopt) << notADate;
  }
}

TEST(DateForms, BlankLeadingZero) {
  std::string date = "05/Jan/1995";
  dates::BlankLeadingZero(date);
  EXPECT_EQ(date, " 5/Jan/1995");
  date = "15/Jan/1995";
  dates::BlankLeadingZero(date);
  EXPECT_EQ(date, "15/Jan/1995");
  date.clear();
  dates::BlankLeadingZero(date);
  EXPECT_EQ(date, "");
}

}  // namespace
