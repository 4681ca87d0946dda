// A program running in a real terminal for end-to-end tests: a detached tmux session of a given
// size on a private tmux server, with keys and mouse clicks sent to it and its screen read back.
//
//   e2e::TmuxSession session({ProbePath("kit_probe"), reportPath});
//   ASSERT_TRUE(session.WaitForText("Main Menu")) << session.Dump();
//   session.SendKeys({"Down", "Enter"});
//   session.Click(13, 35);
//   EXPECT_EQ(session.Text(7, 31, 17), "    Main Menu    ");
//   EXPECT_EQ(session.WaitForExit()->code, 0);
//
// Rows and columns are 1-based, as on the program's screen. Text comes back as UTF-8, one
// character per cell. The session, its server and the program are killed when the object goes.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

inline constexpr std::chrono::milliseconds kDefaultWait{10000};

// The built program of that name in the build tree (probes and the dialsum executable).
std::filesystem::path BuiltProgram(std::string_view name);

class TmuxSession {
 public:
  struct Options {
    int columns = 80;
    int rows = 25;
    std::string term = "tmux-256color";  // $TERM in the pane (tmux sets it over environment)
    // Further "NAME=value" settings for the program, on top of LC_ALL=C.UTF-8 and TZ=UTC.
    std::vector<std::string> environment;
    std::filesystem::path workingDirectory;  // empty: the test's own
    // When set, every byte the program writes to the terminal is copied into this file, from
    // its first on (tmux pipe-pane): for what was shown too briefly to be captured.
    std::filesystem::path outputCopy;
  };

  struct ExitStatus {
    int code = -1;   // the exit code, -1 when a signal ended the program
    int signal = 0;  // the signal that ended it, 0 when it exited
  };

  // Starts the program (command[0], found on PATH when it has no slash) with its arguments,
  // without a shell. Throws std::runtime_error when tmux cannot start it.
  explicit TmuxSession(const std::vector<std::string>& command, const Options& options);
  explicit TmuxSession(const std::vector<std::string>& command) : TmuxSession(command, Options{}) {}
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // ---- Input ----
  // Keys by tmux's names, each sent as the terminal sends it: "Enter", "Escape", "Tab", "BTab"
  // (Shift+Tab), "BSpace", "Up", "Down", "Left", "Right", "Home", "End", "PageUp" ("PPage"),
  // "PageDown" ("NPage"), "IC" (Insert), "DC" (Delete), "F1".."F12", "C-End", "C-c", "a".
  void SendKeys(std::initializer_list<std::string_view> names);
  // Text typed as it stands, UTF-8 included.
  void Type(std::string_view text);
  // Bytes exactly as a terminal would send them (escape sequences, mouse reports).
  void SendBytes(std::string_view bytes);
  // A mouse button as the terminal reports it in its SGR form: button 0 left, 1 middle, 2 right.
  void MousePress(int row, int col, int button = 0);
  void MouseRelease(int row, int col, int button = 0);
  void MouseDrag(int row, int col, int button = 0);  // moving with the button held
  void Click(int row, int col, int button = 0);      // press, then release at the same cell

  // ---- The screen ----
  // Every row, padded with blanks to the full width.
  std::vector<std::string> Screen() const;
  std::string Row(int row) const;
  std::string Text(int row, int col, int length) const;
  // The rows with the terminal's SGR escape sequences for colours and attributes (capture-pane -e).
  std::vector<std::string> ScreenWithAttributes() const;
  // Every row the terminal has shown, those scrolled off the top included: for what a program
  // printed before it ended (tmux scrolls a dead pane by a row to say that it is dead).
  std::vector<std::string> AllRows() const;
  // The screen, rows numbered, for failure messages.
  std::string Dump() const;
  // Where the terminal's cursor is, and whether it is shown.
  int CursorRow() const;
  int CursorColumn() const;
  bool CursorShown() const;

  // Polls the screen until the text appears anywhere on it, or until the wait is over.
  bool WaitForText(std::string_view text, std::chrono::milliseconds wait = kDefaultWait) const;
  bool WaitForTextAt(int row, int col, std::string_view text,
                     std::chrono::milliseconds wait = kDefaultWait) const;
  bool WaitUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds wait = kDefaultWait) const;

  // ---- The program ----
  // The exit status once the program has ended; nullopt when it still runs after the wait.
  std::optional<ExitStatus> WaitForExit(std::chrono::milliseconds wait = kDefaultWait) const;
  bool Running() const;
  int ProgramPid() const;
  // A tmux format of the pane, e.g. "#{alternate_on}", "#{mouse_sgr_flag}", "#{cursor_flag}".
  std::string Format(std::string_view format) const;
  // Resizes the terminal, as a user dragging the window's corner would.
  void Resize(int columns, int rows);

 private:
  std::string Tmux(std::vector<std::string> arguments) const;
  void SendMouse(int row, int col, int code, char final);

  std::filesystem::path directory_;  // the server's socket and configuration
  std::string socket_;
  int columns_;
};

}  // namespace e2e
