/*
 * Runs small usage logs through a whole scan and checks what the parser files from them: the rows
 * of the call tables, which tables are marked used, and the failure that ended the scan, if any.
 * Most of the cases are rows of one parameter table, run by a single test body on a fresh fixture
 * each. The separate tests at the end cover what one log cannot show, namely state that lasts from
 * one scan to the next, and lines too large to keep as fixtures. Those that scan twice reset the
 * analysis in between but go on with the same scan object and its parser.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "scan_fixture.h"

namespace dialsum {
namespace {

// One log and the whole outcome expected of it. A new case needs only a fixture and a row in the
// table below.
struct RecordCase {
  const char* fixture;
  Category category;  // where the calls are filed
  // Rows in table order, each as key, entry number, calls, hours, minutes, seconds and cost. The
  // time fields are summed separately without carrying: the row of three YooHoo calls holds 3
  // minutes and 120 seconds, not 5 minutes.
  std::vector<Entry> entries;
  // One digit for each table, so "00010" says that only the fax table was used. A log that files
  // no call expects "00000".
  const char* usedFlags;  // B, N, V, F, M
  // Left out for a scan that runs to its end. A failure does not empty the expected rows, since
  // calls filed before it stay in the tables.
  std::optional<int> failure = std::nullopt;
};

// Names the fixture when a case fails; without a printer GoogleTest would show the parameter as
// raw bytes.
void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.fixture; }

// ScanTest already derives from testing::Test, so only the parameter interface is added here.
// GoogleTest constructs a new object for each case, which gives each one empty tables and a parser
// with no address or fax number from another case.
class RecordTest : public ScanTest, public testing::WithParamInterface<RecordCase> {};

TEST_P(RecordTest, FilesTheCallsOfTheLog) {
  const RecordCase& c = GetParam();
  UseFixture(c.fixture);
  // Compares optionals, so an unexpected failure and a missing one are both caught.
  EXPECT_EQ(Scan(), c.failure);
  EXPECT_EQ(Entries(c.category), c.entries);
  EXPECT_EQ(UsedFlags(), c.usedFlags);
  // Checks the remaining tables too, so a call filed twice or under a second category fails the
  // case. Where no rows are expected, this and the comparison above show that all five tables are
  // empty.
  for (const Category other : {kBbs, kNode, kVoice, kFax, kManual}) {
    if (other != c.category) {
      EXPECT_TRUE(Entries(other).empty()) << other;
    }
  }
}

// Entry numbers run from "1" within a table in the order its keys are first filed, as the case
// with the empty address and one real address shows. An empty key is a key like any other and
// claims a row. Costs are compared with a small tolerance, so three calls of 0.23 can be written
// as 0.69.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordTest,
    testing::Values(
        RecordCase{"records/bbs_call.log", kBbs, {{"Night Owl", "1", 1, 0, 12, 5, 1.2}}, "10000"},
        // Names that differ only after a dash are one system.
        RecordCase{
            "records/bbs_dash_names.log", kBbs, {{"Cave BBS", "1", 2, 0, 13, 100, 1.15}}, "10000"},
        // A number of two characters: the call is left out and its cost line passed over.
        RecordCase{
            "records/bbs_short_number.log", kBbs, {{"Night Owl", "1", 1, 0, 4, 50, 0.46}}, "10000"},
        RecordCase{
            "records/phonebook_without_comma.log", kBbs, {{"", "1", 1, 0, 2, 50, 0.23}}, "10000"},
        RecordCase{
            "records/dialled_redial.log", kBbs, {{"Rusty Modem", "1", 1, 0, 8, 0, 0.46}}, "10000"},
        RecordCase{"records/dialing_busy.log", kBbs, {}, "00000"},
        RecordCase{"records/dialing_then_calling.log",
                   kNode,
                   {{"2:246/1017@fidonet", "1", 1, 0, 1, 40, 0.23}},
                   "01000"},
        RecordCase{"records/dialing_and_calling_in_one_line.log",
                   kVoice,
                   {{"0711 555 0100", "1", 1, 0, 3, 0, 0.46}},
                   "00100"},
        // The address is stripped at its right end only.
        RecordCase{"records/node_emsi.log",
                   kNode,
                   {{" 2:246/1017@fidonet", "1", 1, 0, 1, 40, 0.23}},
                   "01000"},
        RecordCase{"records/node_busy_redials.log",
                   kNode,
                   {{"2:246/1017@fidonet", "1", 1, 0, 1, 40, 0.23}},
                   "01000"},
        // Another number dialled: the mail call is abandoned and the new call read.
        RecordCase{"records/node_other_number.log",
                   kBbs,
                   {{"Rusty Modem", "1", 1, 0, 8, 0, 0.46}},
                   "10000"},
        RecordCase{"records/node_calling_again.log",
                   kNode,
                   {{"2:2437/10@fidonet", "1", 1, 0, 2, 10, 0.23}},
                   "01000"},
        RecordCase{"records/node_wait_ends.log", kNode, {}, "00000"},
        // YooHoo sessions read no address: filed under the last handshake's.
        RecordCase{"records/node_yoohoo_after_emsi.log",
                   kNode,
                   {{"2:246/1017@fidonet", "1", 3, 0, 3, 120, 0.69}},
                   "01000"},
        // Before any handshake that is the empty address, which has a row of its own.
        RecordCase{"records/node_yoohoo_before_emsi.log",
                   kNode,
                   {{"", "1", 1, 0, 1, 40, 0.23}, {"2:246/1017@fidonet", "2", 1, 0, 1, 40, 0.23}},
                   "01000"},
        RecordCase{
            "records/voice_call.log", kVoice, {{"0711 555 0100", "1", 1, 0, 3, 28, 1.25}}, "00100"},
        RecordCase{"records/manual_call.log",
                   kManual,
                   {{"0711 555 0100", "1", 1, 0, 4, 41, 0.69}},
                   "00001"},
        RecordCase{
            "records/fax_station.log", kFax, {{"+49 89 5550100", "1", 1, 0, 1, 30, 0.23}}, "00010"},
        RecordCase{"records/fax_station_short.log",
                   kFax,
                   {{"089 555 0100", "1", 1, 0, 1, 30, 0.23}},
                   "00010"},
        RecordCase{
            "records/fax_1601.log", kFax, {{"089 555 0100", "1", 1, 0, 1, 30, 0.23}}, "00010"},
        RecordCase{"records/fax_without_start_line.log",
                   kFax,
                   {{"089 555 0100", "1", 2, 0, 2, 60, 0.46}},
                   "00010"},
        RecordCase{"records/fax_number_grows.log",
                   kFax,
                   {{"089 555 0100", "1", 1, 0, 1, 30, 0.23}},
                   "00010"},
        // No "to": the number is read from column 2.
        RecordCase{"records/fax_start_without_to.log",
                   kFax,
                   {{"5/Jan/1995 11:00:01 StartSend 0895550100", "1", 1, 0, 1, 30, 0.23}},
                   "00010"},
        RecordCase{"records/fax_end.log", kFax, {}, "00000"},
        // The single hour digit reads twelve hours as 1, ":0" and "00".
        RecordCase{"records/twelve_hours.log",
                   kVoice,
                   {{"0711 555 0100", "1", 1, 1, 0, 0, 99.99}},
                   "00100"},
        // Failures keep what was filed before them.
        RecordCase{"bad_input/cost_line_without_equals.log",
                   kVoice,
                   {{"0711 555 0100", "1", 1, 0, 3, 28, 1.2}},
                   "00100",
                   kOtherFailure},
        RecordCase{"bad_input/cost_line_equals_early.log",
                   kVoice,
                   {{"0711 555 0100", "1", 1, 0, 3, 28, 1.2}},
                   "00100",
                   kOtherFailure},
        RecordCase{"bad_input/voice_without_cost_line.log", kVoice, {}, "00000", kOtherFailure},
        RecordCase{"bad_input/ends_inside_record.log",
                   kVoice,
                   {{"0711 555 0100", "1", 1, 0, 3, 28, 1.2}},
                   "00100",
                   kPastEndOfFile},
        // The record reads on to the next cost line; the lines it passes are not dispatched.
        RecordCase{"bad_input/record_without_cost_line.log",
                   kBbs,
                   {{"Night Owl", "1", 1, 0, 3, 28, 1.2}},
                   "10000"},
        RecordCase{"bad_input/no_dated_line.log", kBbs, {}, "00000", kPastEndOfFile},
        RecordCase{"bad_input/undated_lines.log", kVoice, {}, "00000"},
        RecordCase{"bad_input/odd_bytes.log",
                   kBbs,
                   {{std::string("Caf\x82 \x01"
                                 "BBS\0",
                                 10),
                     "1", 1, 0, 12, 5, 1.2}},
                   "10000"}));

// The label outlasts a single call but not a reset, and both halves are checked with the same scan
// object.
TEST_F(ScanTest, TheCurrencyLabelIsTakenOncePerReset) {
  UseFixture("records/currency_once.log");
  EXPECT_EQ(Scan(), std::nullopt);
  EXPECT_EQ(analysis.CurrencyLabel, "DM");
  // Both calls land in one row, with 56 seconds left as they are and the costs added into a single
  // sum.
  EXPECT_EQ(Entries(kVoice), (std::vector<Entry>{{"0711 555 0100", "1", 2, 0, 6, 56, 13.2}}));

  // Empties the tables and the label. Without it the second scan would keep DM, and OS would not
  // be taken.
  ResetAnalysis(analysis);
  UseLog(
      " 5/Jan/1995 11:00:00  Dialing 0711 555 0100\r\n"
      " 5/Jan/1995 11:00:02  Voice call to 0711 555 0100\r\n"
      " 5/Jan/1995 11:03:30  Costs: 0:03:28 = OS  12,00\r\n");
  EXPECT_EQ(Scan(), std::nullopt);
  EXPECT_EQ(analysis.CurrencyLabel, "OS");
}

// The address and the fax number belong to the scan's parser, not to the analysis, so resetting
// the analysis leaves them alone.
TEST_F(ScanTest, TheNodeAddressAndTheFaxNumberLiveAcrossResets) {
  UseFixture("records/node_emsi.log");
  // Run only for the address it leaves in the parser; its result is not checked here.
  Scan();
  ResetAnalysis(analysis);
  // This log has a YooHoo session and no address from a handshake, so the call has to use the
  // address read by the scan before.
  UseLog(
      " 5/Jan/1995 03:00:01  Calling 2:2437/10 (Rusty Modem)\r\n"
      " 5/Jan/1995 03:00:01  Dialing 0211 555 0192\r\n"
      " 5/Jan/1995 03:00:01  Costs per unit DM 0,23 every 21 s\r\n"
      " 5/Jan/1995 03:00:20  Connect speed : 9600/ARQ\r\n"
      " 5/Jan/1995 03:00:21  Yoohoo session\r\n"
      " 5/Jan/1995 03:02:00  Costs: 0:01:40 = DM   0,23\r\n");
  EXPECT_EQ(Scan(), std::nullopt);
  // A single call shows that the first scan's row was cleared by the reset. The key is the
  // remembered address with its leading space, not the 2:2437/10 of the Calling line.
  EXPECT_EQ(Entries(kNode), (std::vector<Entry>{{" 2:246/1017@fidonet", "1", 1, 0, 1, 40, 0.23}}));

  // Stands in for an earlier scan that read a fax number. The log below names none, so the number
  // can only come from here.
  scan.Parser.FaxNumber = "089 555 0100";
  ResetAnalysis(analysis);
  UseLog(
      " 5/Jan/1995 12:00:00  Fax started\r\n"
      " 5/Jan/1995 12:01:30  Costs: 0:01:30 = DM   0,23\r\n");
  EXPECT_EQ(Scan(), std::nullopt);
  EXPECT_EQ(Entries(kFax), (std::vector<Entry>{{"089 555 0100", "1", 1, 0, 1, 30, 0.23}}));
}

// Lines of ten megabytes are passed over inside and outside records. A name inside the line cap
// is kept whole; a phonebook line cut before its comma gives no name, as one without a comma.
TEST_F(ScanTest, LinesPastTheLineCapInsideAndOutsideRecords) {
  // The 100 bytes left free hold the rest of the phonebook line: 33 before the name, 14 for the
  // comma and number, and 2 for the line end, 49 in all.
  const std::string name(UsageLogReader::kLineCap - 100, 'N');
  const std::string huge(10 << 20, 'x');
  // The first two huge lines, one dated and one not, come before any record opens. The third lies
  // between a phonebook line and its cost line, where the open record must survive it. The last is
  // itself a phonebook line, whose comma and number lie past the cap.
  UseLog(" 5/Jan/1995 10:00:00  " + huge + "\r\n" + std::string(10 << 20, '\xb0') + "\r\n" +
         " 5/Jan/1995 11:00:10  Dialing Big\r\n"
         " 5/Jan/1995 11:00:10  Phonebook: " +
         name + ", 089 555 0163\r\n" + huge + "\r\n" +
         " 5/Jan/1995 11:12:36  Costs: 0:12:05 = DM   1,20\r\n"
         " 5/Jan/1995 12:00:10  Dialing Bigger\r\n"
         " 5/Jan/1995 12:00:10  Phonebook: " +
         huge + ", 089 555 0164\r\n" + " 5/Jan/1995 12:00:40  Costs: 0:00:30 = DM   0,23\r\n");
  EXPECT_EQ(Scan(), std::nullopt);
  // The first call keeps its full name and its time of 0:12:05. The second has lost name and
  // number with the cut, yet is still filed, under the empty key in a row of its own.
  EXPECT_EQ(Entries(kBbs),
            (std::vector<Entry>{{name, "1", 1, 0, 12, 5, 1.2}, {"", "2", 1, 0, 0, 30, 0.23}}));
}

}  // namespace
}  // namespace dialsum
