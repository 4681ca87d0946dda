#include "kit/terminal/terminal_backend.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string_view>

#include "kit/terminal/key_decoder.h"
#include "kit/terminal/terminal_guard.h"
#include "kit/terminal/terminal_painter.h"
#include "kit/terminal_presence.h"

namespace kit {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMinimumRows = 25;
// How long the rest of an escape sequence may take to come after its ESC: short, so that Esc
// answers at once.
constexpr int kEscapeWaitMs = 25;
// Longer than the program ever takes between two looks at its input, or at the mouse, while it
// waits for the user: what came during a longer gap came while nobody was listening.
constexpr auto kUnheardGap = std::chrono::milliseconds(250);

// Press, release and motion while a button is held, in the SGR form (columns past 223).
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

const char* Capability(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

// A terminfo string with its padding worked out, as bytes to write.
std::string Expanded(const char* value) {
  static std::string collected;
  collected.clear();
  if (value != nullptr) {
    tputs(value, 1, [](int byte) {
      collected.push_back(static_cast<char>(byte));
      return byte;
    });
  }
  return collected;
}

// Rounded up: a wait of less than a millisecond must not become a poll that returns at once.
int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

bool Utf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0;
}

bool Monochrome() {
  const char* noColour = std::getenv("NO_COLOR");
  return (noColour != nullptr && *noColour != '\0') || !has_colors();
}

// xterm and its kin report the mouse (terminfo names a mouse key); the Linux console only with
// gpm running.
bool MouseReported(std::string_view term) {
  if (!Capability("kmous")) return false;
  if (term.starts_with("linux")) return access("/dev/gpmctl", F_OK) == 0;
  return true;
}

class TerminalBackend : public Backend {
 public:
  TerminalBackend(std::FILE* ownTty, SCREEN* screen, int inFd, int outFd, bool unicode, bool colour,
                  bool mouse, std::string clearAtEnd, std::unique_ptr<TerminalGuard> guard)
      : ownTty_(ownTty),
        screen_(screen),
        inFd_(inFd),
        outFd_(outFd),
        rows_(std::max(LINES, kMinimumRows)),
        mouse_(mouse),
        clearAtEnd_(std::move(clearAtEnd)),
        painter_(rows_, unicode, colour),
        guard_(std::move(guard)) {}

  ~TerminalBackend() override {
    {
      // A signal that comes meanwhile takes its default course once the terminal is back.
      TerminalGuard::SignalHold hold;
      if (mouse_) WriteAll(outFd_, kMouseOff);
      endwin();
      WriteAll(outFd_, clearAtEnd_);
      delscreen(screen_);
      guard_.reset();
    }
    if (ownTty_ != nullptr) std::fclose(ownTty_);
  }

  int Rows() const override { return rows_; }
  bool ColourDisplay() const override { return painter_.Colour(); }
  bool MousePresent() const override { return mouse_; }

  // The kit presents at every poll for input; a screen already shown costs no call at all.
  void Present(const Screen& screen) override {
    if (!guard_->SignalsPending() && painter_.Shows(screen)) return;
    TerminalGuard::SignalHold hold;
    TakeSignals();
    painter_.Show(screen);
  }

  std::chrono::steady_clock::time_point Now() const override { return Clock::now(); }

  // Keys and mouse changes are taken in the order they came: a key waits behind a change not
  // yet read, until a reading of the mouse takes it or it is too old to be read.
  std::optional<int> ReadKey(int timeoutMs) override {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!KeyIsNext()) {
      Pump(MillisecondsUntil(deadline));
      if (KeyIsNext()) break;
      // A mouse report ends the wait too, so that the caller sees the mouse at once.
      if (!mouseChanges_.empty() || Clock::now() >= deadline) return std::nullopt;
    }
    const int key = keys_.front().code;
    keys_.pop_front();
    return key;
  }

  void DiscardKeys() override {
    while (Pump(0)) {
    }
    keys_.clear();
    FoldMouseChanges([](const MouseChange&) { return true; });
  }

  // Each press and release is seen by one reading at least, however quickly they came, unless
  // it came while nobody read the mouse: during the title, a scan or a wait for a key alone.
  MouseSample ReadMouse() override {
    Pump(0);
    FoldUnreadMouseChanges();
    if (!mouseChanges_.empty()) {
      mouseShown_ = mouseChanges_.front().sample;
      mouseChanges_.pop_front();
    }
    return mouseShown_;
  }

  void MoveMouse(int x, int y) override {
    mouseShown_.x = x;
    mouseShown_.y = y;
  }

  void WaitTicks(int ticks) override {
    WaitMilliseconds(static_cast<int>(std::lround(TicksAsMilliseconds(ticks))));
  }

  // Keys typed meanwhile stay unread, as in the keyboard buffer of a PC.
  void WaitMilliseconds(int milliseconds) override {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (int left = MillisecondsUntil(deadline); left > 0; left = MillisecondsUntil(deadline)) {
      pollfd wake{guard_->WakeFd(), POLLIN, 0};
      if (poll(&wake, 1, left) > 0) ShowAgainAfterSignals();
    }
  }

  void Beep() override {
    TerminalGuard::SignalHold hold;
    beep();
  }

 private:
  // Deals with a resize or a resumption that the guard has seen.
  void TakeSignals() {
    if (guard_->TakeResumed()) painter_.PictureLost();
    if (guard_->TakeResized()) {
      winsize size{};
      if (ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        resize_term(size.ws_row, size.ws_col);
      }
      painter_.PictureLost();
    }
  }

  void ShowAgainAfterSignals() {
    TerminalGuard::SignalHold hold;
    TakeSignals();
    painter_.ShowAgain();
  }

  // Waits at most waitMs for input and decodes what came; true when anything was read.
  bool Pump(int waitMs) {
    if (Clock::now() - lastListened_ > kUnheardGap) ReadUnheardInput();
    const bool read = ReadInput(waitMs);
    lastListened_ = Clock::now();
    return read;
  }

  bool KeyIsNext() {
    FoldUnreadMouseChanges();
    return !keys_.empty() &&
           (mouseChanges_.empty() || keys_.front().place < mouseChanges_.front().place);
  }

  // The mouse changes that no reading took while they were new.
  void FoldUnreadMouseChanges() {
    const Clock::time_point heardSince = Clock::now() - kUnheardGap;
    FoldMouseChanges([&](const MouseChange& change) { return change.at < heardSince; });
  }

  // The changes that isPast picks, from the oldest on, go into the buttons' state unread: they
  // answer nothing that follows, and the buttons are read as they are now, as a PC's mouse
  // driver had them.
  template <class IsPast>
  void FoldMouseChanges(IsPast isPast) {
    while (!mouseChanges_.empty() && isPast(mouseChanges_.front())) {
      mouseShown_ = mouseChanges_.front().sample;
      mouseChanges_.pop_front();
    }
  }

  // Reads the input that waited while nobody listened; its mouse changes are dated back to
  // when the listening stopped. Its keys stay, as in a PC's keyboard buffer.
  void ReadUnheardInput() {
    while (ReadInput(0)) {
    }
    for (MouseChange& change : mouseChanges_) change.at = std::min(change.at, lastListened_);
  }

  bool ReadInput(int waitMs) {
    pollfd fds[2] = {{inFd_, POLLIN, 0}, {guard_->WakeFd(), POLLIN, 0}};
    if (poll(fds, 2, waitMs) <= 0) return false;
    if (fds[1].revents != 0) ShowAgainAfterSignals();
    if (fds[0].revents & POLLIN) {
      ReadAvailable();
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      TerminalLost();
    } else {
      return false;
    }
    Decode();
    return true;
  }

  void ReadAvailable() {
    char buffer[4096];
    const ssize_t got = read(inFd_, buffer, sizeof buffer);
    if (got > 0) {
      pending_.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      TerminalLost();
    }
  }

  // Decodes the pending bytes; a sequence cut short gets a moment for its rest to arrive.
  void Decode() {
    while (!pending_.empty()) {
      InputEvent event = DecodeInput(pending_, true);
      if (event.kind == InputEvent::Kind::kIncomplete) {
        pollfd in{inFd_, POLLIN, 0};
        if (poll(&in, 1, kEscapeWaitMs) > 0 && (in.revents & POLLIN)) {
          ReadAvailable();
          continue;
        }
        event = DecodeInput(pending_, false);
      }
      if (event.kind == InputEvent::Kind::kKey) keys_.push_back({event.key, ++inputRead_});
      if (event.kind == InputEvent::Kind::kMouse) RecordMouse(event.mouse);
      pending_.erase(0, event.length);
    }
  }

  // Moves with the same buttons held are merged, so that a reader never lags behind the mouse.
  void RecordMouse(const MouseReport& report) {
    mouseNow_ = ApplyMouseReport(mouseNow_, report);
    const bool sameButtons = !mouseChanges_.empty() &&
                             mouseChanges_.back().sample.left == mouseNow_.left &&
                             mouseChanges_.back().sample.right == mouseNow_.right;
    const MouseChange change{mouseNow_, Clock::now(), ++inputRead_};
    if (sameButtons) {
      mouseChanges_.back() = change;
    } else {
      mouseChanges_.push_back(change);
    }
  }

  // The terminal hung up: end as a hang-up ends a program; one that ignores hang-ups gets an
  // exception, since nobody is left to answer.
  [[noreturn]] void TerminalLost() {
    raise(SIGHUP);
    throw std::runtime_error("the terminal has gone");
  }

  std::FILE* ownTty_;
  SCREEN* screen_;
  int inFd_;
  int outFd_;
  int rows_;
  bool mouse_;
  std::string clearAtEnd_;
  TerminalPainter painter_;
  std::unique_ptr<TerminalGuard> guard_;
  std::string pending_;
  // Keys and mouse changes in the order they came, each with its place in that order.
  struct TypedKey {
    int code;
    std::uint64_t place;
  };
  struct MouseChange {
    MouseSample sample;
    Clock::time_point at;  // when it was read from the terminal
    std::uint64_t place;
  };
  std::uint64_t inputRead_ = 0;  // keys and mouse changes read so far
  std::deque<TypedKey> keys_;
  MouseSample mouseNow_;                           // as the reports left it
  std::deque<MouseChange> mouseChanges_;           // not yet read
  MouseSample mouseShown_;                         // as the last reading gave it
  Clock::time_point lastListened_ = Clock::now();  // the end of the last look at the input
};

}  // namespace

std::unique_ptr<Backend> MakeTerminalBackend(std::string& error) {
  // Only the character set: numbers keep their C form whatever the user's locale.
  std::setlocale(LC_CTYPE, "");
  const char* termVariable = std::getenv("TERM");
  const std::string term = termVariable != nullptr ? termVariable : "";
  if (term.empty()) {
    error = "TERM is not set: set it to the type of this terminal (e.g. TERM=xterm-256color)";
    return nullptr;
  }
  std::FILE* ownTty = nullptr;
  std::FILE* in = stdin;
  std::FILE* out = stdout;
  if (!StandardStreamsAreTerminals()) {
    ownTty = std::fopen("/dev/tty", "r+e");
    if (ownTty == nullptr) {
      error = "no terminal: standard input or output is not one, and /dev/tty cannot be opened";
      return nullptr;
    }
    in = out = ownTty;
  }
  const int inFd = fileno(in);
  const int outFd = fileno(out);
  termios shellModes{};
  tcgetattr(inFd, &shellModes);
  auto guard = std::make_unique<TerminalGuard>();
  SCREEN* screen = newterm(term.c_str(), out, in);
  if (screen == nullptr) {
    error = "unknown terminal type \"" + term + "\" in $TERM";
    if (ownTty != nullptr) std::fclose(ownTty);
    return nullptr;
  }
  if (Capability("cup") == nullptr) {
    endwin();
    delscreen(screen);
    error = "the terminal type \"" + term + "\" in $TERM cannot place the cursor";
    if (ownTty != nullptr) std::fclose(ownTty);
    return nullptr;
  }
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  // Ctrl+S and Ctrl+Q are keys here, not flow control; 8-bit input carries UTF-8.
  termios programModes{};
  tcgetattr(inFd, &programModes);
  programModes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ISTRIP);
  tcsetattr(inFd, TCSADRAIN, &programModes);
  def_prog_mode();

  const bool mouse = MouseReported(term);
  // A terminal with an alternate screen gets the shell's screen back by leaving it. One without
  // keeps the program's last picture unless it is cleared, as DOS's CLS did.
  const char* exitScreen = Capability("rmcup");
  const std::string clearAtEnd =
      exitScreen != nullptr ? std::string() : Expanded(Capability("clear"));
  std::string leave = mouse ? std::string(kMouseOff) : std::string();
  leave += Expanded(Capability("sgr0")) + Expanded(Capability("cnorm"));
  if (exitScreen != nullptr) {
    leave += Expanded(exitScreen);
  } else if (!clearAtEnd.empty()) {
    leave += clearAtEnd;
  } else {
    leave += Expanded(tiparm(Capability("cup"), LINES - 1, 0));
  }
  std::string enter = Expanded(Capability("smcup"));
  if (mouse) enter += kMouseOn;
  guard->Arm(inFd, outFd, shellModes, programModes, std::move(leave), enter);
  guard->HoldErrors();
  if (mouse) {
    std::fflush(out);
    WriteAll(outFd, kMouseOn);
  }
  return std::make_unique<TerminalBackend>(ownTty, screen, inFd, outFd, Utf8Locale(), !Monochrome(),
                                           mouse, clearAtEnd, std::move(guard));
}

}  // namespace kit
