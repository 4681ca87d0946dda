// The report file: written through a buffered stream whose errors are checked at every flush
// and at close; every line ends with CR LF.
#pragma once

#include <cstdio>
#include <string_view>

namespace dialsum {

class ReportFile {
 public:
  ReportFile() = default;
  ~ReportFile();
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  // Opens "Dialsum.log" in the current directory, emptied (replace) or at its end (append);
  // created when missing. Throws a Failure of the other kind when it cannot be opened.
  void Open(bool append);
  // Throws a Failure of the other kind when the line cannot be written.
  void WriteLine(std::string_view line);
  // Flushes and closes; throws when what was written could not be kept.
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace dialsum
