#include "dialsum_in_terminal.h"

#include <fstream>

#include "support/file_bytes.h"

namespace e2e {

using std::chrono::milliseconds;

std::unique_ptr<TmuxSession> DialsumInTerminal::Start(const std::vector<std::string>& arguments,
                                                      const TmuxSession::Options& options) {
  std::vector<std::string> command{
      "/bin/sh", "-c",
      "\"$0\" \"$@\" 2>\"" + ErrorsPath().string() + "\"; echo $? > \"" + StatusPath().string() +
          ".new\"; mv \"" + StatusPath().string() + ".new\" \"" + StatusPath().string() + "\"",
      program.string()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return std::make_unique<TmuxSession>(command, options);
}

std::optional<int> DialsumInTerminal::ExitCode(const TmuxSession& session, milliseconds wait) {
  if (!session.WaitUntil([&] { return std::filesystem::exists(StatusPath()); }, wait)) {
    return std::nullopt;
  }
  std::ifstream status(StatusPath());
  int code = -1;
  if (!(status >> code)) return std::nullopt;
  return code;
}

std::string DialsumInTerminal::Errors() const { return dialsum::ReadFileBytes(ErrorsPath()); }

TmuxSession::Options DialsumInTerminal::InLogDirectory() const {
  TmuxSession::Options options;
  options.workingDirectory = logs.Path();
  options.environment = {"HELP=" + std::string(DIALSUM_SOURCE_DIR) + "/help"};
  return options;
}

void DialsumInTerminal::StartToMainMenu(TmuxSession& session) {
  ASSERT_TRUE(session.WaitForText("Use Terminat.Log?", kTitleWait)) << session.Dump();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Main Menu")) << session.Dump();
}

void DialsumInTerminal::PageThroughSummary(TmuxSession& session, std::string_view answer) {
  bool asked = false;
  for (int wait = 0; wait < 12; ++wait) {
    ASSERT_TRUE(session.WaitUntil([&] {
      const std::string screen = session.Row(25);
      return screen.find("Hit any Key to Continue") != std::string::npos ||
             screen.find("Do you want to print") != std::string::npos ||
             session.Text(7, 31, 17) == "    Main Menu    ";
    })) << session.Dump();
    if (session.Text(7, 31, 17) == "    Main Menu    ") return;
    const std::vector<std::string> before = session.Screen();
    if (!asked && session.Row(25).find("Do you want to print") != std::string::npos) {
      session.Type(answer);
      asked = true;
    } else {
      session.SendKeys({"Enter"});
    }
    session.WaitUntil([&] { return session.Screen() != before; }, milliseconds(3000));
  }
  FAIL() << "the summary did not end: " << session.Dump();
}

}  // namespace e2e
