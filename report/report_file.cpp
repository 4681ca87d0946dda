#include "report/report_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "analysis/failure.h"

namespace dialsum {
namespace {

std::string Describe(std::string_view doing, int error) {
  return std::string(kReportFileName) + ": cannot " + std::string(doing) + ": " +
         std::strerror(error);
}

}  // namespace

ReportFile::~ReportFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void ReportFile::Open(const std::filesystem::path& path, bool append) {
  Close();
  // Non-blocking only for the open itself: a FIFO in the file's place must not hang the run.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (append ? O_APPEND : O_TRUNC);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) throw Failure(kOtherFailure, Describe("open", errno));
  if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) < 0) {
    const int error = errno;
    ::close(fd);
    throw Failure(kOtherFailure, Describe("open", error));
  }
  file_ = ::fdopen(fd, append ? "a" : "w");
  if (file_ == nullptr) {
    const int error = errno;
    ::close(fd);
    throw Failure(kOtherFailure, Describe("open", error));
  }
}

void ReportFile::WriteLine(std::string_view line) {
  if (file_ == nullptr) throw Failure(kOtherFailure, Describe("write", EBADF));
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
      std::fputs("\r\n", file_) == EOF) {
    Fail("write", errno);
  }
}

void ReportFile::Close() {
  if (file_ == nullptr) return;
  if (std::fflush(file_) != 0) Fail("write", errno);
  std::FILE* file = file_;
  file_ = nullptr;
  if (std::fclose(file) != 0) throw Failure(kOtherFailure, Describe("close", errno));
}

void ReportFile::Fail(std::string_view doing, int error) {
  std::fclose(file_);
  file_ = nullptr;
  throw Failure(kOtherFailure, Describe(doing, error));
}

}  // namespace dialsum
