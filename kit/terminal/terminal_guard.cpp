/*
 * Gives the terminal back to the shell when a signal ends or stops the program, and takes it again
 * on resumption. Handlers receive nothing but a signal number, so what they need lies in one
 * shared state, which allows one guard at a time. The constructor must run first to record the
 * earlier handlers; Arm then fills the state and installs the new ones. Resizes and resumptions
 * raise a flag and write to a pipe, which the back end polls before it takes the flags.
 */
#include "kit/terminal/terminal_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iterator>
#include <utility>

namespace kit {
namespace {

// Signals that end the program: the terminal is given back, then the signal takes its default
// course, so that the exit status tells what ended it.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGABRT,
                                  SIGSEGV, SIGBUS,  SIGFPE, SIGILL};
// Of those, the ones the caller may have chosen to ignore (nohup, background jobs): left alone.
constexpr int kIgnorableSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};
// Blocked by SignalHold and while a handler runs. The fault signals and SIGABRT are left out, so a
// crash inside a hold still reaches OnEnd.
constexpr int kHeldSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr int kCaughtSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV,
                                  SIGBUS, SIGFPE,  SIGILL, SIGTSTP, SIGCONT, SIGWINCH};

// What the handlers need, set up before they are installed.
struct State {
  int inFd = -1;
  int outFd = -1;
  termios shellModes{};
  termios programModes{};
  std::string leave;
  std::string enter;
  int savedErrors = -1;  // the real standard error while it is held
  int heldErrors = -1;   // the hidden file that receives it meanwhile
  int wakeRead = -1;
  int wakeWrite = -1;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t resumed = 0;
  struct sigaction previous[std::size(kCaughtSignals)]{};
};

State state;

void WriteAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

void Wake() {
  const char byte = 0;
  const ssize_t ignored = write(state.wakeWrite, &byte, 1);  // a full pipe already wakes
  (void)ignored;
}

// The string goes out before the modes change, as TCSADRAIN waits for written output to be sent;
// EnterTerminal goes the other way round.
void LeaveTerminal() {
  WriteAll(state.outFd, state.leave.data(), state.leave.size());
  tcsetattr(state.inFd, TCSADRAIN, &state.shellModes);
}

void EnterTerminal() {
  tcsetattr(state.inFd, TCSADRAIN, &state.programModes);
  WriteAll(state.outFd, state.enter.data(), state.enter.size());
}

void ReleaseHeldErrors() {
  if (state.heldErrors < 0) return;
  // Standard error must be the real one again before the copy below, or the held text would be
  // written back into the hidden file.
  dup2(state.savedErrors, STDERR_FILENO);
  close(state.savedErrors);
  state.savedErrors = -1;
  lseek(state.heldErrors, 0, SEEK_SET);
  char buffer[4096];
  ssize_t got;
  while ((got = read(state.heldErrors, buffer, sizeof buffer)) > 0) {
    WriteAll(STDERR_FILENO, buffer, static_cast<std::size_t>(got));
  }
  close(state.heldErrors);
  state.heldErrors = -1;
}

// A handler runs with its own signal blocked, so raise() leaves it pending and the unblocking
// delivers it. For SIGTSTP the process stops in that last call and returns from it once continued.
void RaiseByDefault(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  raise(signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

void OnEnd(int signal) {
  // The terminal is left first so that held messages land on the shell's screen, not on the one
  // being given up.
  LeaveTerminal();
  ReleaseHeldErrors();
  RaiseByDefault(signal);
}

void Install(int signal, void (*handler)(int), struct sigaction* previous);

void OnStop(int signal) {
  const int savedErrno = errno;
  LeaveTerminal();
  RaiseByDefault(signal);  // stops here until continued
  // RaiseByDefault has set the default action; without this the next Ctrl+Z would stop the program
  // with the terminal still taken.
  Install(signal, OnStop, nullptr);
  EnterTerminal();
  state.resumed = 1;
  Wake();
  errno = savedErrno;
}

void OnContinue(int) {
  const int savedErrno = errno;
  state.resumed = 1;
  Wake();
  errno = savedErrno;
}

void OnResize(int) {
  const int savedErrno = errno;
  state.resized = 1;
  Wake();
  errno = savedErrno;
}

void Install(int signal, void (*handler)(int), struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (const int held : kHeldSignals) sigaddset(&action.sa_mask, held);
  // SA_RESTART resumes an interrupted read or write, but poll still fails with EINTR; the byte in
  // the pipe then makes the next poll return at once.
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, previous);
}

bool IsIn(int signal, const int* begin, const int* end) {
  for (const int* it = begin; it != end; ++it) {
    if (*it == signal) return true;
  }
  return false;
}

void InstallHandlers() {
  for (std::size_t i = 0; i < std::size(kCaughtSignals); ++i) {
    const int signal = kCaughtSignals[i];
    // Under nohup SIGHUP arrives ignored and stays so; an ignored SIGSEGV is not in the list and
    // gets OnEnd all the same.
    if (state.previous[i].sa_handler == SIG_IGN &&
        IsIn(signal, std::begin(kIgnorableSignals), std::end(kIgnorableSignals))) {
      continue;
    }
    void (*handler)(int) = OnEnd;
    if (signal == SIGTSTP) handler = OnStop;
    if (signal == SIGCONT) handler = OnContinue;
    if (signal == SIGWINCH) handler = OnResize;
    Install(signal, handler, nullptr);
  }
}

void RestoreHandlers() {
  for (std::size_t i = 0; i < std::size(kCaughtSignals); ++i) {
    sigaction(kCaughtSignals[i], &state.previous[i], nullptr);
  }
}

// The pipe is drained before the flag is read, so a later signal leaves its byte for the next
// poll. One drain serves both flags, so a caller must take both, under a SignalHold that keeps a
// signal from falling between test and reset.
bool TakeFlag(volatile sig_atomic_t& flag) {
  char drain[64];
  while (read(state.wakeRead, drain, sizeof drain) > 0) {
  }
  const bool raised = flag != 0;
  flag = 0;
  return raised;
}

}  // namespace

// The back end builds the guard before newterm, which installs handlers of its own, so the
// destructor brings back those from before curses.
TerminalGuard::TerminalGuard() {
  for (std::size_t i = 0; i < std::size(kCaughtSignals); ++i) {
    sigaction(kCaughtSignals[i], nullptr, &state.previous[i]);
  }
  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
    state.wakeRead = wake[0];
    state.wakeWrite = wake[1];
  }
}

void TerminalGuard::Arm(int inFd, int outFd, const termios& shellModes, const termios& programModes,
                        std::string leave, std::string enter) {
  SignalHold hold;
  state.inFd = inFd;
  state.outFd = outFd;
  state.shellModes = shellModes;
  state.programModes = programModes;
  state.leave = std::move(leave);
  state.enter = std::move(enter);
  state.resized = 0;
  state.resumed = 0;
  InstallHandlers();
}

TerminalGuard::~TerminalGuard() {
  SignalHold hold;
  // Signals held here are delivered once the old handlers are back, so none of them writes to the
  // closed pipe.
  RestoreHandlers();
  ReleaseHeldErrors();
  close(state.wakeRead);
  close(state.wakeWrite);
  state.wakeRead = state.wakeWrite = -1;
  state.inFd = state.outFd = -1;
}

void TerminalGuard::HoldErrors() {
  if (state.heldErrors >= 0 || !isatty(STDERR_FILENO)) return;
  std::FILE* hidden = std::tmpfile();
  if (hidden == nullptr) return;
  const int held = fcntl(fileno(hidden), F_DUPFD_CLOEXEC, 0);
  std::fclose(hidden);
  const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (held < 0 || saved < 0 || dup2(held, STDERR_FILENO) < 0) {
    if (held >= 0) close(held);
    if (saved >= 0) close(saved);
    return;
  }
  state.heldErrors = held;
  state.savedErrors = saved;
}

void TerminalGuard::ReleaseErrors() {
  SignalHold hold;
  ReleaseHeldErrors();
}

int TerminalGuard::WakeFd() const { return state.wakeRead; }

bool TerminalGuard::SignalsPending() const { return state.resized != 0 || state.resumed != 0; }

bool TerminalGuard::TakeResized() { return TakeFlag(state.resized); }

bool TerminalGuard::TakeResumed() { return TakeFlag(state.resumed); }

void TerminalGuard::SetLeaveSequence(std::string leave) { state.leave = std::move(leave); }

TerminalGuard::SignalHold::SignalHold() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal : kHeldSignals) sigaddset(&held, signal);
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

// Puts back the saved mask instead of unblocking, so holds nest: the one in ~TerminalGuard ends
// while the back end's still blocks.
TerminalGuard::SignalHold::~SignalHold() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace kit
