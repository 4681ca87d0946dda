// The dialsum program started in a real terminal (tmux, 80 x 25, UTF-8) in a scratch directory
// of fixture logs, with the steps most tests begin with.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program_runs.h"
#include "tmux_session.h"

namespace e2e {

// The title's boxes grow and then stay for three seconds.
inline constexpr std::chrono::milliseconds kTitleWait{20000};

class DialsumInTerminal : public testing::Test {
 protected:
  // Starts dialsum with its arguments in the log directory. A shell around it writes the exit
  // status to a file: tmux does not always tell when the pane's program has ended. Standard
  // error goes to ErrorsPath().
  std::unique_ptr<TmuxSession> Start(const std::vector<std::string>& arguments) {
    return Start(arguments, InLogDirectory());
  }
  std::unique_ptr<TmuxSession> Start(const std::vector<std::string>& arguments,
                                     const TmuxSession::Options& options);

  // The program's exit status, once it has ended within the wait.
  std::optional<int> ExitCode(const TmuxSession& session,
                              std::chrono::milliseconds wait = kDefaultWait);

  std::filesystem::path StatusPath() const { return logs.Path() / "status.txt"; }
  std::filesystem::path ErrorsPath() const { return logs.Path() / "stderr.txt"; }
  std::string Errors() const;

  // The options of every start: the log directory, and the project's help topics.
  TmuxSession::Options InLogDirectory() const;

  // Runs interactive dialsum up to its main menu, keeping Terminat.Log.
  void StartToMainMenu(TmuxSession& session);

  // Pages through the categories of a summary, answering the report question with answer,
  // until the main menu is back.
  void PageThroughSummary(TmuxSession& session, std::string_view answer);

  LogDirectory logs;
  // The program Start runs: the one built, unless a test puts another in its place.
  std::filesystem::path program = BuiltProgram("dialsum");
};

}  // namespace e2e
