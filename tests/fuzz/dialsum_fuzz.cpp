// libFuzzer harness: one whole batch run on the unattended back end, in a directory of its own.
// The input's first bytes choose the words of the command line and whether an earlier report
// is there; the rest is the usage log. The run must end with status 0, 1 or 2; what it adds to
// the report file must end with its closing line, or its failure line, a blank line and the
// greeting; and an earlier report must still be there, whole, unless F:O replaced it by a
// whole new report.
//
// Header, one byte each (missing bytes read as 0):
//   0      bit 0 an earlier report, 1 S:, 2 E:, 3 F:, 4 options with "/", 5 in lower case,
//          6 the log named in upper case, 7 a log that does not exist
//   1      the order of the words
//   2-7    the digits of S:, 8-13 those of E:
//   14     the letter of F:
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dialsum.h"
#include "kit/backend.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHeaderSize = 15;
constexpr std::string_view kEarlierReport =
    "\r\n     Report Date: 12-20-1995                     Time Of Report: 14:05:09\r\n"
    "\r\n                            Analysing: Terminat.Log\r\n"
    "\r\n                    Thank You for Using DIALSUM\r\n";
constexpr std::string_view kReportStart = "\r\n     Report Date: ";
const std::string kGreetingEnd =
    "\r\n\r\n" + std::string(20, ' ') + "Thank You for Using DIALSUM\r\n";

struct Run {
  std::string commandTail;
  bool earlierReport = false;
  bool replaces = false;  // F: with the letter O, in either case
  std::string_view log;
};

std::uint8_t HeaderByte(const std::uint8_t* data, std::size_t size, std::size_t at) {
  return at < std::min(size, kHeaderSize) ? data[at] : 0;
}

std::string Digits(const std::uint8_t* data, std::size_t size, std::size_t from) {
  std::string digits;
  for (std::size_t at = from; at < from + 6; ++at) {
    digits += static_cast<char>('0' + HeaderByte(data, size, at) % 10);
  }
  return digits;
}

Run RunOf(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t flags = HeaderByte(data, size, 0);
  const auto flag = [flags](int bit) { return (flags >> bit & 1) != 0; };
  const std::string prefix = flag(4) ? "/" : "";
  const auto option = [&](char letter) {
    return prefix + static_cast<char>(flag(5) ? letter - 'A' + 'a' : letter) + ":";
  };
  const char letters[] = {'O', 'o', 'A', 'x'};
  const char reportLetter = letters[HeaderByte(data, size, 14) % 4];

  std::vector<std::string> words{flag(7)   ? "Missing.Log"
                                 : flag(6) ? "TERMINAT.LOG"
                                           : "Terminat.Log"};
  if (flag(1)) words.push_back(option('S') + Digits(data, size, 2));
  if (flag(2)) words.push_back(option('E') + Digits(data, size, 8));
  if (flag(3)) words.push_back(option('F') + reportLetter);
  for (int turn = HeaderByte(data, size, 1) % 24; turn > 0; --turn) {
    std::next_permutation(words.begin(), words.end());
  }

  Run run;
  for (const std::string& word : words)
    run.commandTail += (run.commandTail.empty() ? "" : " ") + word;
  run.earlierReport = flag(0);
  run.replaces = flag(3) && (reportLetter == 'O' || reportLetter == 'o');
  const std::size_t header = std::min(size, kHeaderSize);
  run.log = {reinterpret_cast<const char*>(data) + header, size - header};
  return run;
}

[[noreturn]] void Finding(const char* what, const std::string& report) {
  std::fprintf(stderr, "dialsum_fuzz: %s\n--- report file ---\n%s\n", what, report.c_str());
  std::abort();
}

// The last line before the blank line and the greeting, which tells how the run ended.
std::string_view LineBeforeGreeting(std::string_view added) {
  added.remove_suffix(kGreetingEnd.size());
  return added.substr(added.rfind('\n') + 1);
}

void CheckReport(const Run& run, int status, const std::string& report) {
  std::string_view added = report;
  if (run.earlierReport && report.starts_with(kEarlierReport)) {
    added.remove_prefix(kEarlierReport.size());
  } else if (run.earlierReport && !(run.replaces && report.starts_with(kReportStart))) {
    Finding("the earlier report is damaged", report);
  }
  if (!added.ends_with(kGreetingEnd)) Finding("the report does not end with the greeting", report);
  const std::string_view last = LineBeforeGreeting(added);
  const bool ended = status == 0   ? last == std::string(79, '=')
                     : status == 1 ? last.find("Nothing to process in: ") != std::string_view::npos
                                   : last.ends_with(" not found. Program Aborting");
  if (!ended) Finding("the report's last line does not match the exit status", report);
}

// A directory of this process's own, so that runs on every core keep apart; current only
// during a run, since libFuzzer's own paths are relative to where it was started.
std::optional<test_support::TempDirectory> RunDirectory;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RunDirectory.emplace();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Run run = RunOf(data, size);
  const test_support::CurrentDirectoryGuard inRunDirectory(RunDirectory->Path());
  std::error_code ignored;
  fs::remove("Dialsum.log", ignored);
  std::ofstream("Terminat.Log", std::ios::binary) << run.log;
  if (run.earlierReport) std::ofstream("Dialsum.log", std::ios::binary) << kEarlierReport;

  kit::InstallBackend(kit::MakeUnattendedBackend());
  int status = 0;
  {
    dialsum::Dialsum program;
    status = program.StartUp(run.commandTail);
  }
  const std::string report = dialsum::ReadFileBytes("Dialsum.log");
  if (status < 0 || status > 2) Finding("an exit status other than 0, 1 or 2", report);
  CheckReport(run, status, report);
  return 0;
}
