#include "report/report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "analysis/failure.h"

namespace dialsum {
namespace {

constexpr int kNameAttempts = 100;

std::string Describe(std::string_view doing, int error) {
  return std::string(kReportFileName) + ": cannot " + std::string(doing) + ": " +
         std::strerror(error);
}

// 0, or the error that stopped the bytes from being written.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return 0;
}

std::filesystem::path DirectoryOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// A hidden name beside the file, which the directory search never shows.
std::filesystem::path NameBeside(const std::filesystem::path& path) {
  static std::random_device entropy;
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(entropy()));
  return DirectoryOf(path) / ("." + path.filename().string() + "." + suffix);
}

// Gives take one hidden name beside the file after another, in beside, while take finds the
// name taken (EEXIST); true once take succeeds, else false with beside empty and errno set.
template <class Take>
bool TakeNameBeside(const std::filesystem::path& path, std::filesystem::path& beside, Take take) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    beside = NameBeside(path);
    if (take(beside)) return true;
    if (errno != EEXIST) break;
  }
  beside.clear();
  return false;
}

// Opens the file, creating it when it is missing; created says whether this open made it. A
// dangling symlink, or a file made by another program meanwhile, is opened as it stands.
int OpenOrCreate(const std::filesystem::path& path, int flags, bool& created) {
  created = false;
  if (const int fd = ::open(path.c_str(), flags); fd >= 0 || errno != ENOENT) return fd;
  if (const int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666); fd >= 0) {
    created = true;
    return fd;
  }
  if (errno != EEXIST) return -1;
  return ::open(path.c_str(), flags | O_CREAT, 0666);
}

}  // namespace

ReportFile::~ReportFile() { Drop(); }

void ReportFile::Open(const std::filesystem::path& path, bool append) {
  Close();
  made_ = false;
  path_ = path;
  report_.clear();
  way_ = append ? Way::kAppend : ReplaceByRename() ? Way::kByRename : Way::kInPlace;
  if (way_ != Way::kByRename) OpenInPlace();
  open_ = true;
}

bool ReportFile::ReplaceByRename() {
  mode_.reset();
  struct stat status {};
  if (::lstat(path_.c_str(), &status) == 0) {
    if (!S_ISREG(status.st_mode)) return false;
    // A file that could not be written in place is not replaced either.
    if (::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0) {
      throw ReportFileFailure(Describe("open", errno));
    }
    mode_ = status.st_mode & 07777;
  } else if (errno != ENOENT) {
    return false;
  }
  return ::faccessat(AT_FDCWD, DirectoryOf(path_).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

void ReportFile::OpenInPlace() {
  // Non-blocking only for the open itself: a FIFO in the file's place must not hang the run.
  const int flags = O_WRONLY | O_CLOEXEC | O_NONBLOCK | (way_ == Way::kAppend ? O_APPEND : 0);
  fd_ = OpenOrCreate(path_, flags, made_);
  if (fd_ < 0) throw ReportFileFailure(Describe("open", errno));
  struct stat status {};
  if (::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK) < 0 ||
      ::fstat(fd_, &status) != 0) {
    const int error = errno;
    TakeAwayMadeFile();
    CloseFile();
    throw ReportFileFailure(Describe("open", error));
  }
  regular_ = S_ISREG(status.st_mode);
  // An in-place replace empties the file before it writes, so a failure cuts it back to empty.
  openedLength_ = way_ == Way::kAppend ? status.st_size : 0;
}

void ReportFile::WriteLine(std::string_view line) {
  if (!open_) throw ReportFileFailure(Describe("write", EBADF));
  report_ += line;
  report_ += "\r\n";
}

void ReportFile::Close() {
  if (!open_) return;
  open_ = false;
  Commit();
  report_.clear();
}

void ReportFile::Drop() {
  if (open_) TakeAwayMadeFile();
  open_ = false;
  report_.clear();
  CloseFile();
}

void ReportFile::Commit() {
  if (way_ == Way::kByRename) {
    CommitByRename();
    return;
  }
  if (way_ == Way::kInPlace && regular_ && ::ftruncate(fd_, 0) != 0) Undo(errno);
  if (const int error = WriteAll(fd_, report_); error != 0) Undo(error);
  // A write error of the disk may show only here.
  if (regular_ && ::fsync(fd_) != 0) Undo(errno);
  made_ = false;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throw ReportFileFailure(Describe("close", errno));
}

void ReportFile::CommitByRename() {
  std::filesystem::path beside;
  const int error = WriteBeside(beside);
  if (error == 0 && ::rename(beside.c_str(), path_.c_str()) == 0) return;
  const int failure = error != 0 ? error : errno;
  if (!beside.empty()) ::unlink(beside.c_str());
  throw ReportFileFailure(Describe("write", failure));
}

int ReportFile::WriteBeside(std::filesystem::path& beside) const {
#ifdef O_TMPFILE
  // A file without a name goes with the run that writes it, should that run be killed; it is
  // named only once it is whole.
  if (const int fd = ::open(DirectoryOf(path_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
      fd >= 0) {
    int error = WriteWhole(fd);
    if (error == 0) error = NameUnnamed(fd, beside);
    if (::close(fd) != 0 && error == 0) error = errno;
    // Where no name can be given to it, the report is written again into a named file.
    if (error != kNoName) return error;
    beside.clear();
  }
#endif
  int fd = -1;
  if (!TakeNameBeside(path_, beside, [&fd](const std::filesystem::path& name) {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return fd >= 0;
      })) {
    return errno;
  }
  int error = WriteWhole(fd);
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

int ReportFile::WriteWhole(int fd) const {
  if (mode_ && ::fchmod(fd, *mode_) != 0) return errno;
  if (const int error = WriteAll(fd, report_); error != 0) return error;
  return ::fsync(fd) != 0 ? errno : 0;
}

int ReportFile::NameUnnamed(int fd, std::filesystem::path& beside) const {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return TakeNameBeside(path_, beside,
                        [&self](const std::filesystem::path& name) {
                          return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(),
                                          AT_SYMLINK_FOLLOW) == 0;
                        })
             ? 0
             : kNoName;
}

void ReportFile::Undo(int error) {
  std::string what = Describe("write", error);
  if (regular_ && ::ftruncate(fd_, openedLength_) != 0) what += "; a part of the report is left";
  TakeAwayMadeFile();
  CloseFile();
  throw ReportFileFailure(what);
}

void ReportFile::TakeAwayMadeFile() {
  if (made_) ::unlink(path_.c_str());
  made_ = false;
}

void ReportFile::CloseFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace dialsum
