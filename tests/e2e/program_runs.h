// Runs of the built dialsum program for the end-to-end tests: a scratch directory holding the
// fixture logs, the report file read back with its date and time masked, and runs with no
// terminal at all.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// A scratch directory with copies of the fixture usage logs of tests/fixtures/e2e.
class LogDirectory {
 public:
  LogDirectory();
  ~LogDirectory();
  LogDirectory(const LogDirectory&) = delete;
  LogDirectory& operator=(const LogDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Cut.Log: Terminat.Log and the first lines of a call record, where the log ends.
  void AddCutLog() const;
  // Dialsum.log with the digits of every report date and time, and of every failure line's
  // date and time, replaced by "#".
  std::string MaskedReport() const;
  bool HasReport() const;

 private:
  std::filesystem::path path_;
};

// A golden file of tests/golden/e2e. DIALSUM_REWRITE_GOLDEN=1 writes actual in its place first.
std::string Golden(std::string_view name, const std::string& actual);

struct DetachedRun {
  int status = -1;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs dialsum with its arguments in the directory, in a session of its own with no
// controlling terminal, standard input from /dev/null and standard output to a file; under the
// wrapper command (strace and its options, say) when one is given.
DetachedRun RunWithoutTerminal(const std::vector<std::string>& arguments,
                               const std::filesystem::path& directory,
                               const std::vector<std::string>& wrapper = {});

struct ProcessEnd {
  bool ended = false;  // it ended by itself within the time given
  int status = -1;     // its exit status, when it ended by itself
  long peakKiB = 0;    // its peak resident memory
};

struct BoundedRun : ProcessEnd {
  std::string errors;  // standard error
};

// Waits for a child process to end, and kills it once the time given has passed without its end.
ProcessEnd WaitOrKill(pid_t pid, std::chrono::milliseconds limit);

// As RunWithoutTerminal, killed once the time given has passed without its end.
BoundedRun RunWithoutTerminalFor(const std::vector<std::string>& arguments,
                                 const std::filesystem::path& directory,
                                 std::chrono::milliseconds limit);

}  // namespace e2e
