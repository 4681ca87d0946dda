// The report file "Dialsum.log" (the program finds it in the current directory, whatever the
// letter case of its name); every line ends with CR LF. A report is kept in memory and written
// when the file is closed, in as few writes as possible, so that the file is either what it
// was before plus the whole report, or what it was before: a failed append is cut back to the
// length the file had, or taken away when the open made it, and a regular file being replaced
// is written beside it and renamed over it; that file has no name until it is whole, where the
// file system allows, so that a killed run leaves nothing beside it. Where its directory takes
// no new file, a regular file is replaced in place instead, and a failed write leaves it empty.
// Only a regular file can be cut back.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/failure.h"

namespace dialsum {

inline constexpr std::string_view kReportFileName = "Dialsum.log";

// A failure of the report file itself, of the other kind: the program says it on standard
// error whatever the mode, since the report the user asked for is not there.
class ReportFileFailure : public Failure {
 public:
  explicit ReportFileFailure(const std::string& what) : Failure(kOtherFailure, what) {}
};

class ReportFile {
 public:
  ReportFile() = default;
  // A report not closed is dropped, the file left as it was.
  ~ReportFile();
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  // Readies the file to be replaced or appended to; it is created when missing. Throws a
  // Failure of the other kind when it could not be written.
  void Open(const std::filesystem::path& path, bool append);
  // Adds a line to the report; throws a Failure of the other kind when the file is not open.
  void WriteLine(std::string_view line);
  // Writes the report and closes; throws a Failure of the other kind, the file then put back
  // as far as it can be (see above), when the report could not be kept. Does nothing when the
  // file is not open.
  void Close();
  // Closes without writing the report: the file is left as it was.
  void Drop();
  bool IsOpen() const { return open_; }

 private:
  // Where the report goes: the end of the file, the file itself emptied first, or a new file
  // beside it that takes its name.
  enum class Way { kAppend, kInPlace, kByRename };

  // True when the file is regular or missing and its directory takes a new file; throws when
  // a regular file could not be written.
  bool ReplaceByRename();
  void OpenInPlace();
  void Commit();
  void CommitByRename();
  // Writes the report into a new file beside the report file, synced, and gives 0 and its
  // name in beside, or the error that stopped it, beside then empty when no file is left.
  int WriteBeside(std::filesystem::path& beside) const;
  // The report with the mode it keeps, synced; 0 or the error.
  int WriteWhole(int fd) const;
  // Gives the unnamed file of fd a name beside the report file, in beside; 0, or kNoName when
  // no name could be given.
  int NameUnnamed(int fd, std::filesystem::path& beside) const;
  static constexpr int kNoName = -1;
  // Puts the file back as it was opened and throws the write's failure.
  [[noreturn]] void Undo(int error);
  // A file that was missing until the report's open made it is removed again.
  void TakeAwayMadeFile();
  void CloseFile();

  bool open_ = false;
  Way way_ = Way::kAppend;
  int fd_ = -1;  // the report file itself; not used when it is replaced by rename
  std::filesystem::path path_;
  bool regular_ = false;        // fd_ is a regular file, which can be cut back
  bool made_ = false;           // the open made fd_'s file, and its report is not yet kept
  off_t openedLength_ = 0;      // what a failed write cuts the file back to
  std::optional<mode_t> mode_;  // of the file replaced by rename, which the new one keeps
  std::string report_;
};

}  // namespace dialsum
