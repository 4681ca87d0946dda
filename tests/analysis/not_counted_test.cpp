// The records a scan opened and did not count: each with the number, date and time of its
// opening line, its category and key where the parser had read them, and its reason.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "scan_fixture.h"
#include "support/failure_expectations.h"

namespace dialsum {

// GoogleTest finds this printer by argument-dependent lookup, so it stays in the record's
// namespace, outside the unnamed one. An absent key prints as a bare dash and an empty key as a
// pair of quotes, which keeps the two apart in a failed comparison.
void PrintTo(const NotCountedRecord& record, std::ostream* out) {
  *out << "{line " << record.line << " " << record.date << " " << record.time << " category "
       << (record.category ? std::to_string(*record.category) : "-") << " key "
       << (record.key ? "\"" + *record.key + "\"" : "-") << " reason "
       << static_cast<int>(record.reason) << "}";
}

namespace {

using Reason = NotCountedReason;
constexpr std::optional<Category> kUnknown = std::nullopt;
const std::optional<std::string> kNoKey = std::nullopt;

// Builds an expected record. The date is fixed, so a fixture used with this helper has to open its
// uncounted records on 5/Jan/1995. Lines are counted from 1.
NotCountedRecord At(std::int64_t line, const char* time, std::optional<Category> category,
                    std::optional<std::string> key, Reason reason) {
  return {line, "5/Jan/1995", time, category, std::move(key), reason};
}

// One table row a category, so the second voice number finds its table full.
TEST_F(ScanTest, ListsEveryRecordNotCountedWithItsOpeningLineAndReason) {
  // The fixture's constructor has already created tables of the default size, so they are created
  // again once the limit is lowered and before the scan files anything.
  analysis.MaxEntries = 1;
  CreateCallTables(analysis);
  UseFixture("scan/not_counted.log");
  EXPECT_EQ(Scan(), kPastEndOfFile);

  const std::vector<NotCountedRecord> expected{
      At(2, "10:00:00", kUnknown, kNoKey, Reason::kGivenUp),  // busy
      At(4, "10:01:00", kUnknown, kNoKey, Reason::kGivenUp),  // the session ended
      At(7, "10:05:00", kBbs, "Tiny", Reason::kKeyTooShort),
      At(10, "11:00:00", kUnknown, kNoKey, Reason::kGivenUp),  // a mail call began
      At(11, "11:00:01", kNode, kNoKey, Reason::kGivenUp),     // another node called
      At(15, "11:00:31", kNode, kNoKey, Reason::kGivenUp),     // another number dialled
      At(21, "12:00:00", kVoice, "0711 555 0400", Reason::kTableFull),
      At(24, "13:00:00", kFax, "+49 89 5550100", Reason::kGivenUp),
      At(28, "14:00:00", kBbs, "Night Owl", Reason::kLogEnded),
  };
  EXPECT_EQ(analysis.NotCounted.listed, expected);
  // The four counts add up to the list: 6 + 1 + 1 + 1 = 9 records, with none dropped and one event
  // told for each.
  EXPECT_EQ(analysis.NotCounted.CountOf(Reason::kGivenUp), 6);
  EXPECT_EQ(analysis.NotCounted.CountOf(Reason::kKeyTooShort), 1);
  EXPECT_EQ(analysis.NotCounted.CountOf(Reason::kTableFull), 1);
  EXPECT_EQ(analysis.NotCounted.CountOf(Reason::kLogEnded), 1);
  EXPECT_EQ(analysis.NotCounted.Dropped(), 0);
  EXPECT_EQ(events.notCounted.size(), expected.size());
  ASSERT_EQ(Entries(kVoice).size(), 1u);
  EXPECT_EQ(Entries(kVoice)[0].key, "0711 555 0300");
}

TEST_F(ScanTest, AFailureInsideARecordIsItsLastRecordNotCounted) {
  struct Case {
    const char* fixture;
    int failure;
    NotCountedRecord last;
  };
  // A bad cost line and the end of the log fail with different codes, yet both must leave the open
  // record in the list before the failure leaves the scan.
  const Case cases[] = {
      {"bad_input/cost_line_without_equals.log", kOtherFailure,
       At(4, "11:00:10", kBbs, "Night Owl", Reason::kBadCostLine)},
      {"bad_input/voice_without_cost_line.log", kOtherFailure,
       At(1, "10:00:00", kVoice, "0711 555 0100", Reason::kBadCostLine)},
      {"bad_input/ends_inside_record.log", kPastEndOfFile,
       At(4, "11:00:10", kBbs, "Night Owl", Reason::kLogEnded)},
  };
  for (const Case& c : cases) {
    // Each case gets its own analysis, events and scan, so that neither listed records nor parser
    // state carry over from the case before.
    Analysis fresh;
    CreateCallTables(fresh);
    RecordingEvents quiet;
    UsageLogScan freshScan(fresh, quiet);
    const std::string bytes = FixtureBytes(c.fixture);
    const MemoryLog memory(bytes);
    EXPECT_EQ(test_support::FailureCode([&] {
                freshScan.ReadUsageLog(memory.Path(), static_cast<std::int64_t>(bytes.size()));
              }),
              c.failure)
        << c.fixture;
    // Stops the test on an empty list, since calling back() on an empty vector is undefined.
    ASSERT_FALSE(fresh.NotCounted.listed.empty()) << c.fixture;
    EXPECT_EQ(fresh.NotCounted.listed.back(), c.last) << c.fixture;
  }
}

// Past the list's room the records are counted; the failure that ends the scan still shows.
TEST_F(ScanTest, TheListIsBoundedAndCountsWhatItLeavesOut) {
  const std::size_t room = NotCountedRecords::kListedAtMost;
  std::string bytes;
  for (std::size_t call = 0; call < room + 5; ++call) {
    bytes += " 5/Jan/1995 10:00:00  Dialing Night Owl\r\n 5/Jan/1995 10:00:30  BUSY\r\n";
  }
  bytes += " 5/Jan/1995 11:00:00  Dialing Night Owl\r\n";
  UseLog(bytes);
  EXPECT_EQ(Scan(), kPastEndOfFile);
  const NotCountedRecords& records = analysis.NotCounted;
  // The record cut off by the end of the log is listed although the room is used up, hence the one
  // extra entry.
  ASSERT_EQ(records.listed.size(), room + 1);
  EXPECT_EQ(records.listed[room - 1].line, static_cast<std::int64_t>(2 * room - 1));
  EXPECT_EQ(records.listed.back().reason, Reason::kLogEnded);
  EXPECT_EQ(records.listed.back().line, static_cast<std::int64_t>(2 * (room + 5) + 1));
  // Counts by reason include the records left out of the list, so they pass the room by the 5 that
  // are dropped.
  EXPECT_EQ(records.CountOf(Reason::kGivenUp), static_cast<std::int64_t>(room + 5));
  EXPECT_EQ(records.Dropped(), 5);
}

// Keys cut from lines near the line cap would otherwise keep tens of megabytes listed.
TEST_F(ScanTest, LongKeysBoundTheListByTheirBytes) {
  const std::string name(60000, 'x');
  constexpr std::size_t kRecords = 20;
  std::string bytes;
  for (std::size_t call = 0; call < kRecords; ++call) {
    // The key is the long name, but the number after the comma has a single character, and that is
    // what makes the call too short to count.
    bytes += " 5/Jan/1995 10:00:00  Dialing X\r\n 5/Jan/1995 10:00:01  Phonebook: " + name +
             ", 1\r\n";
  }
  bytes += " 5/Jan/1995 11:00:00  Dialing Night Owl\r\n";
  UseLog(bytes);
  EXPECT_EQ(Scan(), kPastEndOfFile);
  const NotCountedRecords& records = analysis.NotCounted;
  // Division rounded up: the record whose key reaches the byte limit is still listed, and later
  // ones are not. With a limit of 150000 bytes, say, 60000-byte names would give (150000 + 59999)
  // / 60000 = 3.
  const std::size_t room =
      (NotCountedRecords::kListedKeyBytesAtMost + name.size() - 1) / name.size();
  // Makes sure the byte limit is really passed by this log, and keeps the unsigned kRecords - room
  // below from wrapping.
  ASSERT_LT(room, kRecords);
  ASSERT_EQ(records.listed.size(), room + 1);
  EXPECT_EQ(records.listed[room - 1].key, name);
  EXPECT_EQ(records.listed.back().reason, Reason::kLogEnded);
  EXPECT_EQ(records.CountOf(Reason::kKeyTooShort), static_cast<std::int64_t>(kRecords));
  EXPECT_EQ(records.Dropped(), static_cast<std::int64_t>(kRecords - room));
}

}  // namespace
}  // namespace dialsum
