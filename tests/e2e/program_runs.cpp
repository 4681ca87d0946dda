/*
 * Runs the built program as a child process for the end-to-end tests and collects its exit status,
 * output and, for runs with a time limit, its peak memory. Both kinds of run share one start
 * function: it forks, cuts the child off from the terminal and points its output at nameless
 * files, which the parent reads only after it has waited for the child. The logs come from a
 * scratch directory that is removed with its object. Reports are compared with their dates and
 * times masked, and exports with golden files that can be rewritten on request.
 */
#include "program_runs.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <thread>

#include "support/file_bytes.h"
#include "tmux_session.h"

namespace e2e {
namespace {

// Only digits change, so lengths and separators are still compared: "01-09-1995" becomes
// "##-##-####".
std::string MaskDigits(std::string text) {
  for (char& c : text) {
    if (c >= '0' && c <= '9') c = '#';
  }
  return text;
}

// A file without a name that takes a child's output, read once the child has ended; kept out
// of the directory the child runs in, which may be full.
class Capture {
 public:
  Capture() {
    std::string name = (std::filesystem::temp_directory_path() / "dialsum-output-XXXXXX").string();
    fd_ = mkstemp(name.data());
    if (fd_ < 0) throw std::runtime_error("cannot create " + name);
    // The open descriptor keeps the file alive without its name, so nothing is left behind even if
    // the test process dies.
    unlink(name.c_str());
  }
  ~Capture() { close(fd_); }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  int Fd() const { return fd_; }
  std::string Text() const {
    std::string text;
    char buffer[4096];
    ssize_t got;
    // The child shares this descriptor's file offset and has moved it to the end of its output.
    // pread takes its own offset, here the number of bytes read so far, so reading starts at 0
    // whatever the child did.
    while ((got = pread(fd_, buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }

 private:
  int fd_ = -1;
};

// Starts dialsum as RunWithoutTerminal says, its standard output and error into the captures.
pid_t StartWithoutTerminal(const std::vector<std::string>& arguments,
                           const std::filesystem::path& directory,
                           const std::vector<std::string>& wrapper, const Capture& output,
                           const Capture& errors) {
  const std::string program = BuiltProgram("dialsum").string();
  // argv only borrows its pointers: program, wrapper and arguments must stay unchanged until the
  // exec. It is filled before the fork, so the child has nothing to allocate.
  std::vector<char*> argv;
  // The wrapper goes first and receives the program's path as its next word. Without a wrapper
  // argv[0] is the program itself.
  for (const std::string& word : wrapper) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // A new session has no controlling terminal, so the program cannot reach the test's own
    // through /dev/tty.
    setsid();
    const int input = open("/dev/null", O_RDONLY);
    // 126 tells of a failed setup and 127 of a failed exec. _exit skips the exit handlers and the
    // buffered output that the child inherited from the test process.
    if (input < 0 || chdir(directory.c_str()) != 0) _exit(126);
    dup2(input, STDIN_FILENO);
    dup2(output.Fd(), STDOUT_FILENO);
    dup2(errors.Fd(), STDERR_FILENO);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

}  // namespace

LogDirectory::LogDirectory() {
  std::string name = (std::filesystem::temp_directory_path() / "dialsum-e2e-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot create " + name);
  path_ = name;
  for (const char* log : {"Terminat.Log", "Other.Log"}) {
    std::filesystem::copy_file(std::filesystem::path(DIALSUM_FIXTURE_DIR) / "e2e" / log,
                               path_ / log);
  }
}

LogDirectory::~LogDirectory() {
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do; the failure is ignored.
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

// Adds a call that is dialled but never connects or ends, so the log stops in the middle of it.
// Call it once per directory: copy_file throws if Cut.Log already exists.
void LogDirectory::AddCutLog() const {
  std::filesystem::copy_file(path_ / "Terminat.Log", path_ / "Cut.Log");
  std::ofstream cut(path_ / "Cut.Log", std::ios::binary | std::ios::app);
  cut << " 9/Jan/1995 19:00:00  Dialing Night Owl\r\n"
         " 9/Jan/1995 19:00:00  Phonebook: Night Owl, 089 555 0163\r\n";
}

bool LogDirectory::HasReport() const { return std::filesystem::exists(path_ / "Dialsum.log"); }

std::string LogDirectory::MaskedReport() const {
  // Groups 2 and 4 are the ten characters of the date and the eight of the time; groups 1 and 3
  // are kept as they are.
  static const std::regex header("^(     Report Date: )(.{10})( +Time Of Report: )(.{8})");
  static const std::regex failure("^(\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d)");
  const std::string report = dialsum::ReadFileBytes(path_ / "Dialsum.log");
  std::string masked;
  std::size_t start = 0;
  while (start < report.size()) {
    std::size_t end = report.find('\n', start);
    // A line keeps its newline, and a last line without one is taken to the end, so the masked
    // report has the length of the original.
    end = end == std::string::npos ? report.size() : end + 1;
    std::string line = report.substr(start, end - start);
    std::smatch parts;
    if (std::regex_search(line, parts, header)) {
      // The match points into line, so the new text is put together completely before it replaces
      // the old.
      line = parts[1].str() + MaskDigits(parts[2]) + parts[3].str() + MaskDigits(parts[4]) +
             parts.suffix().str();
    } else if (std::regex_search(line, parts, failure)) {
      line = MaskDigits(parts[1]) + parts.suffix().str();
    }
    masked += line;
    start = end;
  }
  return masked;
}

std::string Golden(std::string_view name, const std::string& actual) {
  const std::filesystem::path path = std::filesystem::path(DIALSUM_GOLDEN_DIR) / "e2e" / name;
  const char* rewrite = std::getenv("DIALSUM_REWRITE_GOLDEN");
  if (rewrite != nullptr && std::string_view(rewrite) == "1") {
    // The stream is a temporary, closed at the end of this statement, so the read below sees the
    // whole new text. A rewriting run thus compares the output with itself.
    std::ofstream(path, std::ios::binary) << actual;
  }
  return dialsum::ReadFileBytes(path);
}

DetachedRun RunWithoutTerminal(const std::vector<std::string>& arguments,
                               const std::filesystem::path& directory,
                               const std::vector<std::string>& wrapper) {
  const Capture output;
  const Capture errors;
  const pid_t pid = StartWithoutTerminal(arguments, directory, wrapper, output, errors);
  int status = 0;
  // Waits without a limit; a program that may hang belongs in RunWithoutTerminalFor.
  waitpid(pid, &status, 0);
  DetachedRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = output.Text();
  run.errors = errors.Text();
  return run;
}

ProcessEnd WaitOrKill(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  ProcessEnd end;
  int status = 0;
  rusage usage{};
  // The child is asked for before the clock is read, so one that has already ended is collected
  // even with a limit of zero.
  while (!(end.ended = wait4(pid, &status, WNOHANG, &usage) == pid) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!end.ended) {
    kill(pid, SIGKILL);
    // Collects the killed child, which would otherwise stay a zombie, and fills in its memory use.
    // ended stays false, so the status becomes -1.
    wait4(pid, &status, 0, &usage);
  }
  end.status = end.ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Linux gives ru_maxrss in KiB.
  end.peakKiB = usage.ru_maxrss;
  return end;
}

BoundedRun RunWithoutTerminalFor(const std::vector<std::string>& arguments,
                                 const std::filesystem::path& directory,
                                 std::chrono::milliseconds limit) {
  const Capture output;
  const Capture errors;
  const pid_t pid = StartWithoutTerminal(arguments, directory, {}, output, errors);
  const ProcessEnd end = WaitOrKill(pid, limit);
  return {end, errors.Text()};
}

}  // namespace e2e
