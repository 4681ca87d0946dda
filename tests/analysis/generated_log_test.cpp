/*
 * Runs the built log generator and scans its log of about 3 MB as a whole, without hand-written
 * records. The first scan, with CR LF line ends, sets the reference: entries by category, end date
 * and characters read. The log is then rewritten with LF and with CR, and each version must give
 * the same results.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "scan_fixture.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"

namespace dialsum {
namespace {

std::string WithLineEnd(const std::string& crLfBytes, std::string_view lineEnd) {
  std::string bytes;
  // Each round copies one line and steps over its two-byte line end. A last line without one gets
  // the new line end as well: "a\r\nb" becomes "a\nb\n" for LF.
  for (std::size_t start = 0, end; start < crLfBytes.size(); start = end + 2) {
    end = crLfBytes.find("\r\n", start);
    if (end == std::string::npos) end = crLfBytes.size();
    bytes.append(crLfBytes, start, end - start).append(lineEnd);
  }
  return bytes;
}

// A few megabytes of every kind of record from the log generator: every kind of call is found,
// no table overflows, and the same log with LF or CR line ends is filed alike.
TEST_F(ScanTest, AGeneratedLogIsFiledAlikeWithEveryLineEnd) {
  const std::filesystem::path generator =
      std::filesystem::path(DIALSUM_BINARY_DIR) / "gen_usage_log";
  ASSERT_TRUE(std::filesystem::exists(generator)) << generator << " is built with the program";
  const test_support::TempDirectory directory;
  const std::string command = generator.string() +
                              " --size 3M --days 20 --keys 30 --seed 5 --output " +
                              (directory.Path() / "Terminat.Log").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string crLf = ReadFileBytes(directory.Path() / "Terminat.Log");

  UseLog(crLf);
  ASSERT_EQ(Scan(), std::nullopt);
  const std::int64_t charsRead = scan.Log.CharsRead();
  const std::string endDate = analysis.EndDate;
  std::vector<std::vector<Entry>> filed;
  for (const Category category : {kBbs, kNode, kVoice, kFax, kManual}) {
    filed.push_back(Entries(category));
    EXPECT_GE(filed.back().size(), 10u) << category;
    // The generator was asked for 30 keys, well under the 50 entry rows of a table, so no call is
    // lost to a full table.
    EXPECT_LE(filed.back().size(), 30u) << category;
  }
  EXPECT_EQ(UsedFlags(), "11111");
  EXPECT_EQ(analysis.StartDate, " 1/Jan/1995");

  for (const std::string_view lineEnd : {"\n", "\r"}) {
    UseLog(WithLineEnd(crLf, lineEnd));
    ResetAnalysis(analysis);
    // ResetAnalysis keeps the window dates, so the start date left by the scan before has to be
    // cleared by hand.
    analysis.StartDate.clear();
    ASSERT_EQ(Scan(), std::nullopt);
    EXPECT_EQ(scan.Log.CharsRead(), charsRead);
    EXPECT_EQ(analysis.EndDate, endDate);
    std::size_t index = 0;
    for (const Category category : {kBbs, kNode, kVoice, kFax, kManual}) {
      EXPECT_EQ(Entries(category), filed[index++]) << category;
    }
  }
}

}  // namespace
}  // namespace dialsum
