// The scan that reads a log in parts against the scan of one reader: the same tables to the
// bit, the same records not counted, the same failure at the same line, on the fixture logs, on
// generated logs and on logs mixed at random from the record fixtures, with parts so small that
// cuts fall inside records, between them and inside long lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "parted_scan_parity.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"

namespace dialsum {
namespace {

namespace fs = std::filesystem;

// Scans the log with one reader and in parts, and expects the same of both.
void ExpectPartsReadAsOne(std::string_view log, const ParityParts& parts,
                          const std::optional<ParityWindow>& window = std::nullopt) {
  EXPECT_EQ(PartedScanDifferences(log, parts, window), "")
      << "parts of " << parts.size << " bytes, overlap " << parts.overlap << ", log of "
      << log.size() << " bytes";
}

std::vector<fs::path> FixtureLogs() {
  std::vector<fs::path> logs;
  for (const auto& entry : fs::recursive_directory_iterator(DIALSUM_FIXTURE_DIR)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && (entry.path().extension() == ".log" || name == "Terminat.Log" ||
                                    name == "Other.Log")) {
      logs.push_back(entry.path());
    }
  }
  std::sort(logs.begin(), logs.end());
  return logs;
}

constexpr ParityParts kTinyParts[] = {{3, 40, 24}, {2, 97, 200}, {3, 600, 64}};

TEST(PartedScanTest, ReadsEveryFixtureLogAsOneReader) {
  const std::vector<fs::path> logs = FixtureLogs();
  ASSERT_GT(logs.size(), 40u);
  for (const fs::path& path : logs) {
    SCOPED_TRACE(path.string());
    const std::string log = ReadFileBytes(path);
    for (const ParityParts& parts : kTinyParts) {
      ExpectPartsReadAsOne(log, parts);
      ExpectPartsReadAsOne(log, parts, ParityWindow{" 5/Jan/1995", " 7/Jan/1995"});
    }
  }
}

// A call whose cost, taken twice, makes a cost sum too large.
const std::string kHugeCall = " 5/Jan/1995 10:00:00  Dialing 0711 555 0100\r\n"
                              " 5/Jan/1995 10:00:02  Voice call to  0711  555 0100 \r\n"
                              " 5/Jan/1995 10:03:30  Costs: 0:03:28 = $    1" +
                              std::string(308, '0') + "\r\n";

// A call whose cost line ends at its "=": no amount, no currency.
const std::string kBareCostLine = " 5/Jan/1995 10:00:00  Dialing 0711 555 0100\r\n"
                                  " 5/Jan/1995 10:00:02  Voice call to  0711  555 0100 \r\n"
                                  " 5/Jan/1995 10:03:30  Costs: 0:03:28 =\r\n";

// Whole fixture logs one after another in a random order, some cut short, with now and then a
// Ctrl-Z, a line far over the line cap, lines ended by a lone CR, a call of a huge cost or a
// bare cost line.
std::string MixedLog(const std::vector<std::string>& pieces, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string log;
  const int count = 5 + static_cast<int>(random() % 60);
  for (int i = 0; i < count; ++i) {
    std::string piece = pieces[random() % pieces.size()];
    switch (random() % 40) {
      case 4:
        piece = kHugeCall;
        break;
      case 5:
        piece = kBareCostLine;
        break;
      case 0:
        piece.resize(random() % (piece.size() + 1));
        break;
      case 1:
        piece.insert(random() % (piece.size() + 1), 1, '\x1a');
        break;
      case 2:
        piece.insert(random() % (piece.size() + 1), std::string(70000 + random() % 9000, 'x'));
        break;
      case 3:
        for (char& c : piece) {
          if (c == '\n') c = '\r';
        }
        break;
      default:
        break;
    }
    log += piece;
  }
  return log;
}

TEST(PartedScanTest, ReadsMixedLogsAsOneReader) {
  std::vector<std::string> pieces;
  for (const fs::path& path : FixtureLogs()) pieces.push_back(ReadFileBytes(path));
  for (std::uint32_t seed = 1; seed <= 80; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string log = MixedLog(pieces, seed);
    const ParityParts& parts = kTinyParts[seed % std::size(kTinyParts)];
    ExpectPartsReadAsOne(log, parts);
    if (seed % 3 == 0) {
      for (const ParityParts& other : kTinyParts) {
        ExpectPartsReadAsOne(log, other, ParityWindow{" 4/Jan/1995", " 9/Feb/1995"});
      }
    }
    if (seed % 4 == 0) ExpectPartsReadAsOne(log, parts, ParityWindow{" 5/Jan/1995", " 7/Jan/1995"});
    if (HasFailure()) return;
  }
}

TEST(PartedScanTest, ReadsGeneratedLogsAsOneReader) {
  const fs::path generator = fs::path(DIALSUM_BINARY_DIR) / "gen_usage_log";
  ASSERT_TRUE(fs::exists(generator)) << generator << " is built with the program";
  const test_support::TempDirectory directory;
  const fs::path path = directory.Path() / "Terminat.Log";
  for (const char* options : {"--keys 5 --seed 2", "--keys 40 --seed 3 --lf", "--keys 200 --seed 4"}) {
    SCOPED_TRACE(options);
    const std::string command = generator.string() + " --size 400K --days 30 " + options +
                                " --output " + path.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string log = ReadFileBytes(path);
    ExpectPartsReadAsOne(log, {4, 8192, 512});
    ExpectPartsReadAsOne(log, {2, 1000, 100}, ParityWindow{"10/Jan/1995", "20/Jan/1995"});
  }
}

// Calls dropped for a full table before and after the list of records not counted is full:
// listed one by one, then only counted.
TEST(PartedScanTest, DropsTheCallsOfFullTablesAsOneReader) {
  const fs::path generator = fs::path(DIALSUM_BINARY_DIR) / "gen_usage_log";
  const test_support::TempDirectory directory;
  const fs::path path = directory.Path() / "Terminat.Log";
  const std::string command = generator.string() + " --size 3M --keys 200 --seed 6 --output " +
                              path.string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string log = ReadFileBytes(path);
  ExpectPartsReadAsOne(log, {3, 65536, 1024});
}

}  // namespace
}  // namespace dialsum
