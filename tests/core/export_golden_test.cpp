// The exports of the golden batch cases: the JSON, parsed back, holds the figures of the report
// file worked out for the same words, and the CSV the same rows as the JSON. No report file is
// written.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/dialsum.h"
#include "kit/backend.h"
#include "report/category_report_texts.h"
#include "report/export_texts.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"
#include "text/cp437.h"

namespace dialsum {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct ExportCase {
  // Serves both as the directory under "golden" and as the test's name, so it may hold only
  // letters, digits and underscores.
  const char* name;
  const char* commandTail;
};

// GoogleTest finds this overload by the argument's type; without it a failing case would be
// printed as raw bytes.
void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.name; }

// One figure line of the report: a table row, a category total or the grand total.
struct ReportFigures {
  std::int64_t calls = 0;
  std::string key;  // as written, cut to its column
  std::int64_t seconds = 0;
  // Read as printed, with two decimals.
  double cost = 0.0;
  double costPerCall = 0.0;
};

// A value too wide for its field is written after a "%"; thousands are grouped with ",".
double ReportNumber(std::string text) {
  // The marks must go first, because from_chars stops at the first character it cannot use:
  // "1,234.50" would read as 1, and "%1,234.50" would leave 0. It also ignores the locale, so the
  // point is always the decimal sign.
  std::erase(text, '%');
  std::erase(text, ',');
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

bool IsReportNumber(const std::string& token) {
  // Exactly two digits must follow the point, while those before it are optional: ".50" and
  // "%1,234.50" count, but "1.5" and a bare word do not.
  return std::regex_match(token, std::regex(R"(%?-?[0-9,]*\.[0-9]{2})"));
}

constexpr std::size_t kKeyWidth = 31;

// Takes the calls as the first word, the key by its position and the rest by pattern, since a key
// may hold blanks and digits of its own.
ReportFigures ReadFigureLine(const std::string& line) {
  static const std::regex time(R"((%?)(\d+):(\d\d):(\d\d))");
  std::istringstream words(line);
  std::string calls;
  words >> calls;
  ReportFigures figures;
  figures.calls = static_cast<std::int64_t>(ReportNumber(calls));
  // The key's field is 31 characters wide, two after the calls, whatever its text holds.
  const std::size_t keyAt = line.find(calls) + calls.size() + 2;
  figures.key = line.substr(keyAt, kKeyWidth);
  std::smatch match;
  // The search starts behind the key's field because a key could itself look like a time. The text
  // needs a variable of its own, as match keeps iterators into it.
  const std::string rest = line.substr(keyAt + kKeyWidth);
  EXPECT_TRUE(std::regex_search(rest, match, time)) << line;
  // For a field of blanks alone find_last_not_of gives npos, and npos + 1 is 0, so the whole key
  // is erased and ends up empty.
  figures.key.erase(figures.key.find_last_not_of(' ') + 1);
  // Group 1 is the optional "%", so the hours are group 2. "1:02:05" gives 3600 + 120 + 5 = 3725.
  figures.seconds = std::stoll(match[2]) * 3600 + std::stoll(match[3]) * 60 + std::stoll(match[4]);
  std::vector<std::string> tokens;
  std::istringstream after(match.suffix().str());
  for (std::string token; after >> token;) {
    if (IsReportNumber(token)) tokens.push_back(token);
  }
  EXPECT_GE(tokens.size(), 2u) << line;
  if (tokens.size() >= 2) {
    // Counted from the end of the line, so that other numbers between the time and the cost do no
    // harm: the last is the cost per call, the one before it the cost.
    figures.cost = ReportNumber(tokens[tokens.size() - 2]);
    figures.costPerCall = ReportNumber(tokens.back());
  }
  return figures;
}

struct ReportSection {
  Category category = kBbs;
  std::vector<ReportFigures> rows;
  ReportFigures total;
};

struct ReportSummary {
  std::vector<ReportSection> sections;
  ReportFigures grand;
};

// Only CR LF ends a line, and text after the last one is dropped: "a\r\nb" gives just "a".
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Walks the lines once. A category heading starts a section, which moves the same index on to its
// total line, so the outer loop carries on behind the section.
ReportSummary ReadReport(const std::string& report) {
  const std::vector<std::string> lines = CrLfLines(report);
  ReportSummary summary;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    for (int category = 0; category < kCategoryCount; ++category) {
      if (lines[at] != "    " + std::string(ReportTextsOf(Category(category)).heading)) continue;
      ReportSection section{Category(category), {}, {}};
      // The first row stands four lines below the heading. A line of exactly 77 dashes ends the
      // rows, and the total follows directly after it.
      for (at += 4; lines[at] != std::string(77, '-'); ++at) {
        section.rows.push_back(ReadFigureLine(lines[at]));
      }
      section.total = ReadFigureLine(lines[++at]);
      summary.sections.push_back(section);
    }
    if (lines[at].find("Total Calls Made In Period") != std::string::npos) {
      summary.grand = ReadFigureLine(lines[at]);
    }
  }
  return summary;
}

// RFC 4180 rows: quoted fields may hold commas, quotes doubled, and line ends.
std::vector<std::vector<std::string>> ReadCsv(const std::string& csv) {
  // Starting with one row of one empty field means there is a current field to append to from the
  // first character on.
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t at = 0; at < csv.size(); ++at) {
    const char ch = csv[at];
    if (quoted) {
      // Inside quotes a doubled quote is one quote character and a single one closes the field, so
      // "a ""b"", c" in quotes reads as one field with its comma.
      if (ch == '"' && at + 1 < csv.size() && csv[at + 1] == '"') {
        rows.back().back() += '"';
        ++at;
      } else if (ch == '"') {
        quoted = false;
      } else {
        rows.back().back() += ch;
      }
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == ',') {
      rows.back().emplace_back();
    } else if (ch == '\r' && at + 1 < csv.size() && csv[at + 1] == '\n') {
      ++at;
      // The 1 is a size: the new row begins with one empty field. After the final CR LF this row
      // stays untouched, which is what the check below looks for before removing it.
      rows.emplace_back(1);
    } else {
      rows.back().back() += ch;
    }
  }
  EXPECT_EQ(rows.back(), std::vector<std::string>(1)) << "the last row has no CR LF";
  rows.pop_back();
  return rows;
}

// Takes out no commas, unlike ReportNumber: a grouped "1,234.5" would read as 1 and fail the
// comparison.
double CsvNumber(const std::string& text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

class ExportGoldenTest : public testing::TestWithParam<ExportCase> {
 protected:
  ExportGoldenTest() {
    // The program works on a copy, so a run cannot change the fixture. The copy is recursive
    // because same_day_window keeps its log in a subdirectory.
    fs::copy(CaseDirectory(), directory.Path(), fs::copy_options::recursive);
    fs::remove(directory.Path() / "expected.Dialsum.log");
  }

  fs::path CaseDirectory() const {
    return fs::path(DIALSUM_FIXTURE_DIR) / "golden" / GetParam().name;
  }

  std::string Export(ExportForm form) {
    // Must stay in force during RunExport, since the log names in the command tail are relative to
    // the current directory.
    test_support::CurrentDirectoryGuard inDirectory(directory.Path());
    kit::InstallBackend(kit::MakeUnattendedBackend());
    Dialsum program;
    std::ostringstream out;
    EXPECT_EQ(program.RunExport(form, GetParam().commandTail, out), 0);
    EXPECT_FALSE(fs::exists(directory.Path() / "Dialsum.log"));
    return out.str();
  }

  test_support::TempDirectory directory;
};

// Compares without a tolerance: the export must carry the amounts as the report prints them, not
// sums with more decimals.
void ExpectFigures(const Json& json, const ReportFigures& report, const std::string& where) {
  EXPECT_EQ(json["calls"], report.calls) << where;
  EXPECT_EQ(json["seconds"], report.seconds) << where;
  EXPECT_EQ(json["cost"], report.cost) << where;
}

TEST_P(ExportGoldenTest, JsonHoldsTheFiguresOfTheReport) {
  const ReportSummary report = ReadReport(ReadFileBytes(CaseDirectory() / "expected.Dialsum.log"));
  const Json json = Json::parse(Export(ExportForm::kJson));
  // Checked with ASSERT because the loop pairs both lists by index; the categories must also come
  // in the same order.
  ASSERT_EQ(json["categories"].size(), report.sections.size());
  for (std::size_t index = 0; index < report.sections.size(); ++index) {
    const ReportSection& section = report.sections[index];
    const Json& category = json["categories"][index];
    const std::string word(CategoryWordOf(section.category));
    EXPECT_EQ(category["category"], word);
    ExpectFigures(category, section.total, word + " total");
    ASSERT_EQ(category["entries"].size(), section.rows.size()) << word;
    for (std::size_t row = 0; row < section.rows.size(); ++row) {
      const Json& entry = category["entries"][row];
      const ReportFigures& figures = section.rows[row];
      const std::string where = word + " row " + std::to_string(row + 1);
      // The report cuts a key to 31 characters, so only the beginning of the exported name can be
      // compared. The key is converted because the report is in code page 437 and JSON in UTF-8.
      EXPECT_TRUE(entry["name"].get<std::string>().starts_with(cp437::ToUtf8(figures.key)))
          << where << ": " << entry["name"];
      ExpectFigures(entry, figures, where);
      EXPECT_EQ(entry["cost_per_call"], figures.costPerCall) << where;
    }
  }
  ExpectFigures(json, report.grand, "grand total");
}

TEST_P(ExportGoldenTest, CsvHoldsTheRowsOfTheJson) {
  const Json json = Json::parse(Export(ExportForm::kJson));
  const std::vector<std::vector<std::string>> rows = ReadCsv(Export(ExportForm::kCsv));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], (std::vector<std::string>{"category", "name", "calls", "seconds", "cost",
                                               "cost_per_call", "currency"}));
  // One counter runs through the rows of all categories, starting behind the header row.
  std::size_t at = 1;
  for (const Json& category : json["categories"]) {
    for (const Json& entry : category["entries"]) {
      ASSERT_LT(at, rows.size());
      const std::vector<std::string>& row = rows[at++];
      ASSERT_EQ(row.size(), 7u);
      EXPECT_EQ(row[0], category["category"]);
      EXPECT_EQ(row[1], entry["name"]);
      EXPECT_EQ(row[2], std::to_string(entry["calls"].get<std::int64_t>()));
      EXPECT_EQ(row[3], std::to_string(entry["seconds"].get<std::int64_t>()));
      EXPECT_EQ(CsvNumber(row[4]), entry["cost"].get<double>()) << row[4];
      EXPECT_EQ(CsvNumber(row[5]), entry["cost_per_call"].get<double>()) << row[5];
      EXPECT_EQ(row[6], json["currency"]);
    }
  }
  // Nothing may be left over: a total or any other extra row in the CSV would show here.
  EXPECT_EQ(at, rows.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportGoldenTest,
    testing::Values(ExportCase{"dialled_calls", "Terminat.Log"},
                    ExportCase{"mail_and_fax_window", "Terminat.Log S:950103 E:950106"},
                    ExportCase{"wide_values", "Terminat.Log"},
                    ExportCase{"log_oddities", "Terminat.Log /s:950102 e:950105 x S:950104"},
                    ExportCase{"same_day_window", "LOGS\\terminat.log S:950105 E:950105"},
                    ExportCase{"literal_bytes", "Terminat.Log"},
                    ExportCase{"table_full", "Terminat.Log"}),
    [](const testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dialsum
