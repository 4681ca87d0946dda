// The built program's exports: --csv, --json and --audit print on standard output, write no
// report file, never start the screen, read the DOS words after them as a batch run does, and
// end with the statuses of a batch run.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "program_runs.h"
#include "tmux_session.h"

namespace e2e {
namespace {

using Json = nlohmann::json;

class ExportRuns : public testing::Test {
 protected:
  LogDirectory logs;
};

// The option is no DOS word: the end date as the fourth of them still counts.
TEST_F(ExportRuns, TheOptionIsReadBeforeTheFourDosWords) {
  const DetachedRun run =
      RunWithoutTerminal({"--json", "terminat.log", "f:o", "s:950105", "e:950108"}, logs.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  const Json json = Json::parse(run.output);
  EXPECT_EQ(json["log"], "terminat.log");
  EXPECT_EQ(json["period"], Json::parse(R"({"start": "1995-01-05", "end": "1995-01-08"})"));
  EXPECT_FALSE(logs.HasReport());
}

TEST_F(ExportRuns, CsvOfAWindow) {
  const DetachedRun run =
      RunWithoutTerminal({"--csv", "terminat.log", "s:950105", "e:950108"}, logs.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, Golden("export_window.csv", run.output));
  EXPECT_FALSE(logs.HasReport());
}

TEST_F(ExportRuns, AuditOfTheExampleLog) {
  std::filesystem::copy_file(std::filesystem::path(DIALSUM_SOURCE_DIR) / "examples/Terminat.Log",
                             logs.Path() / "Example.Log");
  const DetachedRun run = RunWithoutTerminal({"--audit", "Example.Log"}, logs.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, Golden("examples_audit.txt", run.output));
  EXPECT_FALSE(logs.HasReport());
}

TEST_F(ExportRuns, FailuresEndWithTheStatusesOfABatchRun) {
  logs.AddCutLog();
  struct Case {
    std::vector<std::string> words;
    int status;
    bool printed;
  };
  const Case cases[] = {
      {{"--csv", "Missing.Log"}, 2, false},
      {{"--json", "Missing.Log"}, 2, false},
      {{"--audit", "Missing.Log"}, 2, false},
      {{"--csv", "Cut.Log"}, 1, false},
      {{"--json", "Cut.Log"}, 1, true},
      {{"--audit", "Cut.Log"}, 1, true},
      {{"--csv", "Terminat.Log", "S:950106", "E:950106"}, 1, true},
  };
  for (const Case& c : cases) {
    const DetachedRun run = RunWithoutTerminal(c.words, logs.Path());
    const std::string words = c.words[0] + " " + c.words[1];
    EXPECT_EQ(run.status, c.status) << words;
    EXPECT_EQ(!run.output.empty(), c.printed) << words << ": " << run.output;
    EXPECT_EQ(run.errors.rfind("dialsum: ", 0), 0u) << words << ": " << run.errors;
  }
  EXPECT_FALSE(logs.HasReport());

  const DetachedRun audit = RunWithoutTerminal({"--audit", "Cut.Log"}, logs.Path());
  const std::string lastRecord = audit.output.substr(0, audit.output.find("\n\n"));
  EXPECT_NE(lastRecord.substr(lastRecord.rfind('\n') + 1).find("log_ended"), std::string::npos)
      << audit.output;
  const Json json = Json::parse(RunWithoutTerminal({"--json", "Cut.Log"}, logs.Path()).output);
  EXPECT_EQ(json["not_counted"].back()["reason"], "log_ended");
  EXPECT_EQ(json["period"]["end"], "1995-01-09");
}

// On a terminal the output goes to it as printed lines: no screen of the program's own.
TEST_F(ExportRuns, OnATerminalTheScreenIsNeverStarted) {
  TmuxSession::Options options;
  options.workingDirectory = logs.Path();
  TmuxSession session({BuiltProgram("dialsum").string(), "--csv", "Terminat.Log"}, options);
  const std::optional<TmuxSession::ExitStatus> status = session.WaitForExit();
  ASSERT_TRUE(status) << session.Dump();
  EXPECT_EQ(status->code, 0);
  const std::vector<std::string> rows = session.AllRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].rfind("category,name,calls,seconds,cost,cost_per_call,currency", 0), 0u)
      << session.Dump();
  EXPECT_EQ(session.Format("#{alternate_on}"), "0");
  EXPECT_FALSE(logs.HasReport());
}

}  // namespace
}  // namespace e2e
