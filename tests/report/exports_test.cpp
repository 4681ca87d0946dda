// The summary as CSV and as JSON, and the audit listing, from an analysis made by hand: the
// order of categories and entries, the rounding, and names with code page 437 letters, quotes,
// commas and control bytes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "analysis/call_tables.h"
#include "analysis/totals.h"
#include "report/audit_listing.h"
#include "report/csv_export.h"
#include "report/json_export.h"

namespace dialsum {
namespace {

using Json = nlohmann::json;

// Holds an analysis filled by hand. Tests add calls through AddCalls, or push records that were
// not counted straight into analysis, and then compare the exported text.
class ExportTest : public testing::Test {
 protected:
  ExportTest() {
    CreateCallTables(analysis);
    analysis.StartDate = " 2/Jan/1995";
    analysis.EndDate = "31/Jan/1995";
    analysis.CurrencyLabel = "\x9c";  // the pound sign
  }

  // Each call lasts the given minutes and 5 seconds, so 3 calls of 2 minutes make 3 * 125 = 375
  // seconds.
  void Add(Category category, const std::string& key, int calls, int minutes, double cost) {
    CallTable& table = analysis.Tables[category];
    table.used = true;
    const int row = FindOrAddEntry(table, key);
    for (int call = 0; call < calls; ++call) RecordCall(table, row, 0, minutes, 5, cost);
  }

  // Works only on tables that Add has marked as used, so it has to follow the last Add.
  void Summarise() {
    for (CallTable& table : analysis.Tables) {
      if (table.used) SummariseCategory(table);
    }
  }

  // Voice before fax in the tables, fax before voice in the summary; the fewest calls first.
  void AddCalls() {
    // 0.125 is an exact tie and must round up to 0.13. The 0.145 further down is held in binary
    // just below its tie, so two calls cost 0.29 but one shows as 0.14.
    Add(kVoice, "0711 555 0100", 1, 3, 0.125);
    Add(kBbs, "Plain", 1, 1, 1.0);
    Add(kBbs, "Caf\x82 \"Z\",1", 3, 2, 1.0 / 3);
    Add(kBbs, "Ctl\x01\x1b[31m\x7f", 2, 10, 0.145);
    Add(kFax, "+49 89 5550100", 1, 1, 0.23);
    Summarise();
  }

  Analysis analysis;
};

// Entries run from most calls to fewest within a category, 3, 2, 1 for bbs. Control bytes come out
// as their code page pictures, so no raw ESC reaches the file, and the name with a comma and
// quotes is wrapped with its quotes doubled.
TEST_F(ExportTest, CsvHasOneRowPerEntryInSummaryOrderWithTheReportsRounding) {
  AddCalls();
  EXPECT_EQ(SummaryCsv(analysis),
            "category,name,calls,seconds,cost,cost_per_call,currency\r\n"
            "bbs,\"Caf\xC3\xA9 \"\"Z\"\",1\",3,375,1.00,0.33,\xC2\xA3\r\n"
            "bbs,Ctl\xE2\x98\xBA\xE2\x86\x90[31m\xE2\x8C\x82,2,1210,0.29,0.14,\xC2\xA3\r\n"
            "bbs,Plain,1,65,1.00,1.00,\xC2\xA3\r\n"
            "fax,+49 89 5550100,1,65,0.23,0.23,\xC2\xA3\r\n"
            "voice,0711 555 0100,1,185,0.13,0.13,\xC2\xA3\r\n");
}

TEST_F(ExportTest, CsvOfNoCallIsItsHeaderLine) {
  EXPECT_EQ(SummaryCsv(analysis), "category,name,calls,seconds,cost,cost_per_call,currency\r\n");
}

// A field is wrapped only for a comma or a quote; a lone quote becomes four, two around it and two
// for itself. The tab turns into its picture and needs no wrapping, and the NUL, kept in the
// string by the explicit length of 4, becomes a blank.
TEST(CsvField, QuotesOnlyWhatNeedsIt) {
  struct Case {
    std::string logText;
    std::string field;
  };
  const Case cases[] = {{"Night Owl", "Night Owl"},
                        {"a,b", "\"a,b\""},
                        {"say \"hi\"", "\"say \"\"hi\"\"\""},
                        {"\"", "\"\"\"\""},
                        {"", ""},
                        {"tab\there", "tab\xE2\x97\x8Bhere"},
                        {std::string("nul\0", 4), "nul "},
                        {"\xB0\xB1\xDB", "\xE2\x96\x91\xE2\x96\x92\xE2\x96\x88"}};
  for (const Case& c : cases) EXPECT_EQ(CsvField(c.logText), c.field) << c.logText;
}

// Unlike the CSV, the JSON keeps control bytes in names, written as escapes, so parsing gives the
// bytes 1, 27 and 127 back. The end date cannot be read as a date and becomes null, as do a
// missing category and name.
TEST_F(ExportTest, JsonParsedBackHoldsTheSummaryAndTheRecordsNotCounted) {
  AddCalls();
  analysis.EndDate = "95AB01";  // a batch date that was no YYMMDD
  analysis.NotCounted.listed.push_back({27, "3/Jan/1995", "20:29:12", kBbs, std::string("Tiny\x81"),
                                        NotCountedReason::kKeyTooShort});
  analysis.NotCounted.listed.push_back(
      {40, "4/J\x84n/1995", "10:0\x1b:00", std::nullopt, std::nullopt, NotCountedReason::kGivenUp});
  analysis.NotCounted.counts[static_cast<std::size_t>(NotCountedReason::kKeyTooShort)] = 1;
  // The counts add up to 1 + 3 = 4 while two records are listed, which gives the 2 unlisted
  // checked at the end.
  analysis.NotCounted.counts[static_cast<std::size_t>(NotCountedReason::kGivenUp)] = 3;

  const std::string text = SummaryJson(analysis, "Terminat.Log");
  // The raw text is searched before parsing, because the parsed names hold these bytes again.
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_EQ(text.find('\x7f'), std::string::npos);
  EXPECT_NE(text.find("Ctl\\u0001\\u001b[31m\\u007f"), std::string::npos) << text;
  const Json json = Json::parse(text);

  EXPECT_EQ(json["log"], "Terminat.Log");
  EXPECT_EQ(json["period"]["start"], "1995-01-02");
  EXPECT_TRUE(json["period"]["end"].is_null());
  EXPECT_EQ(json["currency"], "\xC2\xA3");
  // ASSERT, because json is const and indexing past the end of its array would be undefined.
  ASSERT_EQ(json["categories"].size(), 3u);
  const Json& bbs = json["categories"][0];
  EXPECT_EQ(bbs["category"], "bbs");
  EXPECT_EQ(bbs["calls"], 6);
  EXPECT_EQ(bbs["seconds"], 375 + 1210 + 65);
  EXPECT_EQ(bbs["cost"], 2.29);
  ASSERT_EQ(bbs["entries"].size(), 3u);
  EXPECT_EQ(bbs["entries"][0],
            Json::parse(R"({"name": "Café \"Z\",1", "calls": 3, "seconds": 375, "cost": 1.0,
                            "cost_per_call": 0.33})"));
  EXPECT_EQ(bbs["entries"][1]["name"], "Ctl\x01\x1b[31m\x7f");
  EXPECT_EQ(bbs["entries"][1]["cost"], 0.29);
  EXPECT_EQ(bbs["entries"][1]["cost_per_call"], 0.14);
  EXPECT_EQ(json["categories"][1]["category"], "fax");
  EXPECT_EQ(json["categories"][2]["category"], "voice");
  EXPECT_EQ(json["categories"][2]["cost"], 0.13);
  EXPECT_EQ(json["calls"], 8);
  EXPECT_EQ(json["seconds"], 375 + 1210 + 65 + 65 + 185);
  // The category costs as shown, 2.29, 0.23 and 0.13, add up to this total.
  EXPECT_EQ(json["cost"], 2.65);

  EXPECT_EQ(json["not_counted"], Json::parse(R"([
      {"line": 27, "date": "3/Jan/1995", "time": "20:29:12", "category": "bbs",
       "name": "Tinyü", "reason": "key_too_short"},
      {"line": 40, "date": "4/Jän/1995", "time": "10:0\u001b:00", "category": null, "name": null,
       "reason": "given_up"}])"));
  EXPECT_EQ(json["not_counted_unlisted"], 2);
}

// Dates are padded by characters, not bytes: the a umlaut takes two bytes in UTF-8, yet the short
// date still gets its extra blank. A missing category or name shows as a dash. Reasons with a
// count of 0 are printed as well, and the total of 4 less the two records listed gives the "2 more
// not listed".
TEST_F(ExportTest, AuditListsEachRecordThenCountsEveryReason) {
  analysis.NotCounted.listed.push_back({7, "5/J\x84n/1995", "10:0\x1b:00", kBbs,
                                        std::string("T\x01ny"), NotCountedReason::kKeyTooShort});
  analysis.NotCounted.listed.push_back({1234567, "25/Jan/1995", "14:00:00", std::nullopt,
                                        std::nullopt, NotCountedReason::kLogEnded});
  analysis.NotCounted.counts[static_cast<std::size_t>(NotCountedReason::kKeyTooShort)] = 3;
  analysis.NotCounted.counts[static_cast<std::size_t>(NotCountedReason::kLogEnded)] = 1;
  EXPECT_EQ(AuditListing(analysis),
            "       7   5/J\xC3\xA4n/1995 10:0\xE2\x86\x90:00  key_too_short  bbs     "
            "\"T\xE2\x98\xBAny\"  Its "
            "phonebook number has fewer than 3 characters: it was not filed.\n"
            " 1234567  25/Jan/1995 14:00:00  log_ended      -       -  The usage log ended "
            "inside the record.\n"
            "2 more not listed\n"
            "\n"
            "given_up             0\n"
            "key_too_short        3\n"
            "table_full           0\n"
            "log_ended            1\n"
            "bad_cost_line        0\n"
            "scan_failed          0\n"
            "total                4\n");
}

}  // namespace
}  // namespace dialsum
