// The program on a terminal that goes away while it ignores hang-ups: it says so and ends. What
// it says is thrown in the terminal module, which keeps the shared C++ runtime, and caught in the
// program, which has its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "e2e/program_runs.h"
#include "e2e/tmux_session.h"
#include "support/file_bytes.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kLimit = 30s;

// What the terminal shows until the text appears or the time is up.
bool ReadUntil(int master, const std::string& text) {
  std::string shown;
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  while (shown.find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pollfd readable{master, POLLIN, 0};
    if (poll(&readable, 1, 100) <= 0) continue;
    char bytes[4096];
    const ssize_t count = read(master, bytes, sizeof bytes);
    if (count <= 0) return false;
    shown.append(bytes, static_cast<std::size_t>(count));
  }
  return true;
}

TEST(LostTerminalTest, AProgramIgnoringHangUpsSaysTheTerminalHasGoneAndEnds) {
  const e2e::LogDirectory directory;
  const std::string program = e2e::BuiltProgram("dialsum").string();
  const std::string errors = (directory.Path() / "errors").string();
  int master = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGHUP, SIG_IGN);
    const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (errorFile < 0 || dup2(errorFile, STDERR_FILENO) < 0 ||
        chdir(directory.Path().c_str()) != 0) {
      _exit(127);
    }
    setenv("TERM", "xterm", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The terminal is taken once its alternate screen is.
  const bool terminalTaken = ReadUntil(master, "\x1b[?1049h");
  close(master);
  EXPECT_TRUE(terminalTaken);
  EXPECT_EQ(e2e::WaitOrKill(pid, kLimit).status, 1);
  EXPECT_EQ(dialsum::ReadFileBytes(errors), "dialsum: the terminal has gone\n");
}

}  // namespace
