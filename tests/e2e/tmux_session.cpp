/*
 * Drives a program inside a detached tmux session by running the tmux command line once per
 * request and reading what it prints. The constructor makes a temporary directory with a socket
 * and a configuration, and its first call starts the server; later calls reach the same server
 * through that socket. Input methods end in send-keys, screen methods in capture-pane, and state
 * queries in display-message through Format. Nothing is cached but the width, so waiting means
 * asking tmux again until a condition holds or the time is up. The destructor stops the server
 * before it deletes the directory.
 */
#include "tmux_session.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/file_bytes.h"

extern char** environ;

namespace e2e {
namespace {

constexpr std::chrono::milliseconds kPollInterval{40};
// One fixed name is enough, since each object has its own socket and so its own server.
constexpr char kSessionName[] = "e2e";

// The environment of tmux and so of its server: the caller's, outside any tmux of the user's,
// with a UTF-8 locale and UTC.
std::vector<std::string> TmuxEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view setting = *entry;
    const std::string_view name = setting.substr(0, setting.find('='));
    // LC_ALL and TZ are dropped here so that the values appended below are the only entries of
    // those names.
    if (name == "TMUX" || name == "TMUX_PANE" || name == "LC_ALL" || name == "TZ") continue;
    environment.emplace_back(setting);
  }
  environment.emplace_back("LC_ALL=C.UTF-8");
  environment.emplace_back("TZ=UTC");
  return environment;
}

// The status is the exit code, or -1 when the program could not be spawned or was ended by a
// signal.
struct Finished {
  int status;
  std::string output;
};

// Runs a program without a shell and collects its standard output.
Finished Run(const std::vector<std::string>& arguments, const std::filesystem::path& errors) {
  int pipeFds[2];
  // Close-on-exec keeps both original pipe ends out of the child; the copy that dup2 puts on its
  // standard output stays open.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  // These pointers refer to the caller's strings, which must stay unchanged until the spawn call
  // has returned.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::vector<std::string> environment = TmuxEnvironment();
  std::vector<char*> envp;
  for (const std::string& setting : environment) envp.push_back(const_cast<char*>(setting.c_str()));
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's own write end must be closed before reading, or the read loop would never see the
  // end of the output.
  close(pipeFds[1]);
  Finished finished{-1, {}};
  if (spawned == 0) {
    char buffer[4096];
    ssize_t got;
    // The output is read to its end before waitpid: a child that filled the pipe would otherwise
    // block while its parent waited for it.
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
      finished.output.append(buffer, static_cast<std::size_t>(got));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  close(pipeFds[0]);
  return finished;
}

// A final newline adds no empty line, but blank lines inside the text are kept: "a\n\nb\n" gives
// "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a three-byte character
  // such as "█" counts once.
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// The byte offset of the character at index (0-based), or the size when there are fewer.
std::size_t ByteOffset(std::string_view utf8, std::size_t index) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    // For "█ab" and index 1, the lead byte at 0 raises seen to 1, the two continuation bytes are
    // skipped, and the result is 3, the offset of "a".
    if (seen++ == index) return i;
  }
  return utf8.size();
}

// The process has ended and waits for its parent to collect its status.
bool IsZombie(int pid) {
  const std::string line = dialsum::ReadFileBytes("/proc/" + std::to_string(pid) + "/stat");
  // The program's name stands in parentheses and may itself hold spaces or parentheses, so the
  // last ")" is the one that ends it. The state letter is two places on: in "42 (sh) Z 1" the
  // parenthesis is at 6 and the Z at 8.
  const std::size_t nameEnd = line.rfind(')');
  return nameEnd != std::string::npos && nameEnd + 2 < line.size() && line[nameEnd + 2] == 'Z';
}

}  // namespace

std::filesystem::path BuiltProgram(std::string_view name) {
  const std::filesystem::path binaries = DIALSUM_BINARY_DIR;
  // The tests directory comes first, so its program wins when both places have one of that name.
  for (const std::filesystem::path& candidate : {binaries / "tests" / name, binaries / name}) {
    if (std::filesystem::exists(candidate)) return candidate;
  }
  throw std::runtime_error("no built program " + std::string(name) + " under " + binaries.string());
}

TmuxSession::TmuxSession(const std::vector<std::string>& command, const Options& options)
    : columns_(options.columns) {
  std::string pattern = (std::filesystem::temp_directory_path() / "dialsum-tmux-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so pattern holds the real directory name only
  // after this call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  directory_ = pattern;
  socket_ = (directory_ / "socket").string();
  std::ofstream configuration(directory_ / "tmux.conf");
  configuration << "set -g remain-on-exit on\n"  // the exit status stays readable
                << "set -g status off\n"         // every row is the program's
                << "set -g default-terminal \"" << options.term << "\"\n"
                << "set -g history-limit 100\n";
  // Closing writes out the buffered text, which tmux reads when the first command below starts the
  // server.
  configuration.close();
  std::vector<std::string> arguments{"new-session", "-d",
                                     "-s",          kSessionName,
                                     "-x",          std::to_string(options.columns),
                                     "-y",          std::to_string(options.rows)};
  if (!options.workingDirectory.empty()) {
    arguments.insert(arguments.end(), {"-c", options.workingDirectory.string()});
  }
  for (const std::string& setting : {std::string("LC_ALL=C.UTF-8"), std::string("TZ=UTC")}) {
    arguments.insert(arguments.end(), {"-e", setting});
  }
  for (const std::string& setting : options.environment) {
    arguments.insert(arguments.end(), {"-e", setting});
  }
  // Ends tmux's own options, so that a dash in the program's words is not taken for one.
  arguments.push_back("--");
  // tmux runs a lone word through the shell and more words as they are: a lone program is
  // handed to a shell that runs it as it is.
  if (command.size() == 1) arguments.insert(arguments.end(), {"/bin/sh", "-c", "exec \"$0\""});
  // After sh -c and its script the next word becomes $0, so a lone program is what the script's
  // exec runs.
  arguments.insert(arguments.end(), command.begin(), command.end());
  // In the same tmux command as the start, so that the pane is piped before its first output.
  if (!options.outputCopy.empty()) {
    // A semicolon as an argument of its own separates two tmux commands within one call.
    arguments.insert(arguments.end(), {";", "pipe-pane", "-o", "-t", kSessionName,
                                       "cat > '" + options.outputCopy.string() + "'"});
  }
  Tmux(arguments);
}

TmuxSession::~TmuxSession() {
  // Run is used instead of Tmux, which would throw on a non-zero status, for example when the
  // server has already gone.
  Run({"tmux", "-S", socket_, "kill-server"}, directory_ / "kill-errors");
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

// Runs one tmux command against this object's server and returns its standard output; any non-zero
// status becomes an exception carrying tmux's error text. The error file is emptied by each run,
// so it holds only the latest command's messages.
std::string TmuxSession::Tmux(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(),
                   {"tmux", "-u", "-S", socket_, "-f", (directory_ / "tmux.conf").string()});
  const std::filesystem::path errors = directory_ / "errors";
  Finished finished = Run(arguments, errors);
  if (finished.status != 0) {
    // Six words were put in front, at 0 to 5, so index 6 is the tmux command's name, such as
    // "send-keys".
    throw std::runtime_error("tmux " + arguments[6] + " failed: " + dialsum::ReadFileBytes(errors));
  }
  return std::move(finished.output);
}

void TmuxSession::SendKeys(std::initializer_list<std::string_view> names) {
  std::vector<std::string> arguments{"send-keys", "-t", kSessionName};
  arguments.insert(arguments.end(), names.begin(), names.end());
  Tmux(arguments);
}

void TmuxSession::Type(std::string_view text) {
  // With -l tmux does not look up key names: "Enter" arrives as five letters, not as the key.
  Tmux({"send-keys", "-t", kSessionName, "-l", "--", std::string(text)});
}

void TmuxSession::SendBytes(std::string_view bytes) {
  std::vector<std::string> arguments{"send-keys", "-t", kSessionName, "-H"};
  for (const char c : bytes) {
    char hex[3];
    // The cast keeps bytes from 0x80 up from being sign-extended: 0xE2 must give "e2", which with
    // its terminating null fills the three chars.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
    arguments.emplace_back(hex);
  }
  Tmux(arguments);
}

// The column goes before the row in the report: Click(13, 35) sends ESC[<0;35;13M and then the
// same with a final m.
void TmuxSession::SendMouse(int row, int col, int code, char final) {
  SendBytes("\x1b[<" + std::to_string(code) + ";" + std::to_string(col) + ";" +
            std::to_string(row) + final);
}

void TmuxSession::MousePress(int row, int col, int button) { SendMouse(row, col, button, 'M'); }

void TmuxSession::MouseRelease(int row, int col, int button) { SendMouse(row, col, button, 'm'); }

// In SGR reports 32 is added to the button for motion, so a drag with the left button has code 32.
void TmuxSession::MouseDrag(int row, int col, int button) { SendMouse(row, col, button + 32, 'M'); }

void TmuxSession::Click(int row, int col, int button) {
  MousePress(row, col, button);
  MouseRelease(row, col, button);
}

std::vector<std::string> TmuxSession::Screen() const {
  std::vector<std::string> rows = Lines(Tmux({"capture-pane", "-p", "-N", "-t", kSessionName}));
  for (std::string& row : rows) {
    const std::size_t count = CharacterCount(row);
    // The shortfall is counted in characters, not bytes, so rows with box-drawing characters are
    // padded to the right width too.
    if (count < static_cast<std::size_t>(columns_)) row.append(columns_ - count, ' ');
  }
  return rows;
}

// A row outside the screen gives an empty string, and Text then returns an empty string as well.
std::string TmuxSession::Row(int row) const {
  const std::vector<std::string> rows = Screen();
  if (row < 1 || row > static_cast<int>(rows.size())) return {};
  return rows[row - 1];
}

std::string TmuxSession::Text(int row, int col, int length) const {
  const std::string line = Row(row);
  // Columns are turned into byte offsets so that no character is cut: Text(7, 31, 17) takes the
  // characters with indexes 30 to 46.
  const std::size_t begin = ByteOffset(line, static_cast<std::size_t>(col - 1));
  const std::size_t end = ByteOffset(line, static_cast<std::size_t>(col - 1 + length));
  return line.substr(begin, end - begin);
}

std::vector<std::string> TmuxSession::ScreenWithAttributes() const {
  return Lines(Tmux({"capture-pane", "-p", "-N", "-e", "-t", kSessionName}));
}

// "-S -" starts at the oldest line of the history, which the configuration limits to 100 lines.
// Unlike Screen, this does not pad the rows.
std::vector<std::string> TmuxSession::AllRows() const {
  return Lines(Tmux({"capture-pane", "-p", "-S", "-", "-t", kSessionName}));
}

std::string TmuxSession::Dump() const {
  std::ostringstream dump;
  dump << "\n";
  int number = 0;
  for (const std::string& row : Screen()) {
    char label[16];
    std::snprintf(label, sizeof label, "%2d|", ++number);
    dump << label << row << "|\n";
  }
  return dump.str();
}

// tmux counts cursor positions from 0, hence the 1 added here and for the column.
int TmuxSession::CursorRow() const { return std::stoi(Format("#{cursor_y}")) + 1; }

int TmuxSession::CursorColumn() const { return std::stoi(Format("#{cursor_x}")) + 1; }

bool TmuxSession::CursorShown() const { return Format("#{cursor_flag}") == "1"; }

bool TmuxSession::WaitUntil(const std::function<bool()>& condition,
                            std::chrono::milliseconds wait) const {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // The condition is tested before the deadline, so even a wait of zero tries it once, and a
    // last try follows the final sleep.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

bool TmuxSession::WaitForText(std::string_view text, std::chrono::milliseconds wait) const {
  return WaitUntil(
      [&] {
        for (const std::string& row : Screen()) {
          if (row.find(text) != std::string::npos) return true;
        }
        return false;
      },
      wait);
}

bool TmuxSession::WaitForTextAt(int row, int col, std::string_view text,
                                std::chrono::milliseconds wait) const {
  // The length is given in characters, since Text counts cells and the expected text may hold
  // multi-byte characters.
  return WaitUntil([&] { return Text(row, col, static_cast<int>(CharacterCount(text))) == text; },
                   wait);
}

std::optional<TmuxSession::ExitStatus> TmuxSession::WaitForExit(
    std::chrono::milliseconds wait) const {
  // The pane may be seen dead before tmux has collected the program's status, and tmux 3.3
  // now and then misses the end of a pane's program altogether: the next child of its own that
  // ends makes it collect every child that has ended.
  std::string code, signal;
  const bool ended = WaitUntil(
      [&] {
        // The two fields share one reply, so they belong to the same moment: "0:" means exit code
        // 0, ":9" signal 9, and ":" that no status is known yet.
        const std::string fields = Format("#{pane_dead_status}:#{pane_dead_signal}");
        code = fields.substr(0, fields.find(':'));
        signal = fields.substr(fields.find(':') + 1);
        if (!code.empty() || !signal.empty()) return true;
        // The extra child is started only for a program that has ended but is not yet collected,
        // not at every poll of a running one.
        if (IsZombie(ProgramPid())) Tmux({"run-shell", "true"});
        return false;
      },
      wait);
  if (!ended) return std::nullopt;
  ExitStatus status;
  // Only one field is set; the other keeps its default, so a signal leaves the code at -1.
  if (!signal.empty()) {
    status.signal = std::stoi(signal);
  } else {
    status.code = std::stoi(code);
  }
  return status;
}

bool TmuxSession::Running() const { return Format("#{pane_dead}") != "1"; }

int TmuxSession::ProgramPid() const { return std::stoi(Format("#{pane_pid}")); }

// The trailing newline is removed because callers compare the value with strings such as "1".
std::string TmuxSession::Format(std::string_view format) const {
  std::string value = Tmux({"display-message", "-p", "-t", kSessionName, std::string(format)});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", kSessionName, "-x", std::to_string(columns), "-y",
        std::to_string(rows)});
  // Updated only after tmux has accepted the new size, since Screen pads its rows to this width.
  columns_ = columns;
}

}  // namespace e2e
