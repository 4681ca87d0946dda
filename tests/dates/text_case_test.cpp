#include "dates/text_case.h"

#include <gtest/gtest.h>

namespace {

TEST(ProperCase, CapitalisesEachWordAfterItsSeparator) {
  struct Case {
    const char* text;
    const char* expected;
  };
  for (const Case& c :
       {Case{"  JAN  ", "Jan"}, Case{"o'brien-smith", "O'Brien-Smith"},
        Case{"mcdonald", "McDonald"}, Case{"donald's", "Donald'S"},
        Case{"JOHN Q. PUBLIC", "John Q. Public"}, Case{"the (big) \"one\"", "The (Big) \"One\""},
        Case{"mc", "Mc"}, Case{"", ""}, Case{"   ", ""}, Case{"9th ave", "9th Ave"}}) {
    EXPECT_EQ(dates::ProperCase(c.text), c.expected) << "'" << c.text << "'";
  }
}

}  // namespace
