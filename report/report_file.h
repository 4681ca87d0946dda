// The report file "Dialsum.log" (the program finds it in the current directory, whatever the
// letter case of its name): written through a buffered stream whose errors are checked at every
// write, flush and close; every line ends with CR LF.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace dialsum {

inline constexpr std::string_view kReportFileName = "Dialsum.log";

class ReportFile {
 public:
  ReportFile() = default;
  ~ReportFile();
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  // Opens the file emptied (replace) or at its end (append, never truncating what is there);
  // created when missing. Throws a Failure of the other kind when it cannot be opened.
  void Open(const std::filesystem::path& path, bool append);
  // Throws a Failure of the other kind when the line cannot be written; the file is then
  // closed, since what it holds is no longer known.
  void WriteLine(std::string_view line);
  // Flushes and closes; throws a Failure of the other kind when what was written could not
  // be kept. Does nothing when the file is not open.
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  [[noreturn]] void Fail(std::string_view doing, int error);

  std::FILE* file_ = nullptr;
};

}  // namespace dialsum
