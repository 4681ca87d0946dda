// Gives the terminal back on every way out of the program: signal handlers that restore it before
// the signal takes its course, suspension with the terminal restored, and standard error held
// while the screen is up. One guard exists at a time; its handlers use only async-signal-safe
// calls.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string>

namespace kit {

class TerminalGuard {
 public:
  // Notes how the signals are handled before curses starts, to put that back at the end.
  TerminalGuard();
  // Puts the handlers there and prints what standard error got while it was held.
  ~TerminalGuard();
  // Installs the handlers. inFd, outFd: the terminal as read and written. shellModes,
  // programModes: its settings outside and inside the program. leave: the bytes that give the
  // terminal back (mouse reports off, normal screen); enter: the bytes that take it again after a
  // suspension.
  void Arm(int inFd, int outFd, const termios& shellModes, const termios& programModes,
           std::string leave, std::string enter);
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  // Standard error goes to a hidden file until ReleaseErrors, which prints what was held.
  void HoldErrors();
  void ReleaseErrors();

  // Readable when a resize or a resumption is waiting to be dealt with.
  int WakeFd() const;
  // A resize or a resumption has happened that has not been taken yet.
  bool SignalsPending() const;
  // Each reports once what happened since it was last asked, and empties the wake-up pipe.
  bool TakeResized();
  bool TakeResumed();

  // Replaces the bytes that give the terminal back (call with signals held off).
  void SetLeaveSequence(std::string leave);

  // Holds off the signals that restore, suspend or resize while the terminal is written to, so
  // that a handler never cuts into an escape sequence.
  class SignalHold {
   public:
    SignalHold();
    ~SignalHold();
    SignalHold(const SignalHold&) = delete;
    SignalHold& operator=(const SignalHold&) = delete;

   private:
    sigset_t previous_;
  };
};

}  // namespace kit
