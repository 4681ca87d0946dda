#include "core/usage_log_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/failure.h"

namespace dialsum {

UsageLogReader::~UsageLogReader() { Close(); }

void UsageLogReader::Open(const std::filesystem::path& path) {
  Close();
  path_ = path;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) {
      throw Failure(kFileNotFound, "usage log not found: " + path.string());
    }
    throw Failure(kOtherFailure,
                  "usage log cannot be opened: " + path.string() + ": " + std::strerror(error));
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    ::close(fd);
    throw Failure(kOtherFailure, "usage log is not a readable file: " + path.string());
  }
  fd_ = fd;
  capacity_ = kBlockSize;
  buffer_.assign(capacity_ + kChunk, 0);
  begin_ = end_ = 0;
  fileDone_ = false;
  markSeen_ = false;
  ReadMore(0);
}

void UsageLogReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  begin_ = end_ = 0;
  fileDone_ = true;
  markSeen_ = false;
  chunkBase_ = 0;
  candidates_ = 0;
}

std::string_view UsageLogReader::NextLineSlowly() {
  if (AtEnd()) {
    throw Failure(kPastEndOfFile, "input past end of usage log: " + path_.string());
  }
  std::size_t lineStart = begin_;
  std::size_t searchFrom = begin_;
  std::size_t lineEnd;
  for (;;) {
    lineEnd = FindLineEnd(searchFrom);
    if (lineEnd < end_ || fileDone_) break;
    searchFrom = end_;
    const std::size_t shift = ReadMore(lineStart);
    lineStart -= shift;
    searchFrom -= shift;
  }
  const std::size_t length = lineEnd - lineStart;

  // Consume the line end, and read ahead now while the line may still move, so that AtEnd
  // can answer without reading.
  begin_ = lineEnd;
  if (begin_ < end_) {
    const char ending = buffer_[begin_];
    if (ending == kEndOfFileMark) {
      markSeen_ = true;
      end_ = begin_;
    } else {
      ++begin_;
      if (ending == '\r') {
        if (begin_ == end_ && !fileDone_) lineStart -= ReadMore(lineStart);
        if (begin_ < end_ && buffer_[begin_] == '\n') ++begin_;
      }
    }
  }
  if (begin_ == end_ && !fileDone_ && !markSeen_) lineStart -= ReadMore(lineStart);
  MoveCandidatesTo(begin_);
  return {buffer_.data() + lineStart, length};
}

std::size_t UsageLogReader::FindLineEnd(std::size_t from) {
  MoveCandidatesTo(from);
  for (;;) {
    for (; candidates_ != 0; candidates_ &= candidates_ - 1) {
      const std::size_t at = chunkBase_ + static_cast<std::size_t>(__builtin_ctzll(candidates_));
      if (at >= end_) return end_;
      const char c = buffer_[at];
      if (c == '\n' || c == '\r' || c == kEndOfFileMark) return at;
    }
    if (chunkBase_ + kChunk >= end_) return end_;
    chunkBase_ += kChunk;
    candidates_ = CandidatesAt(chunkBase_);
  }
}

void UsageLogReader::MoveCandidatesTo(std::size_t from) {
  if (from < chunkBase_ || from >= chunkBase_ + kChunk) {
    chunkBase_ = from - from % kChunk;
    candidates_ = CandidatesAt(chunkBase_);
  }
  candidates_ &= CandidatesFrom(from);
}

std::size_t UsageLogReader::ReadMore(std::size_t keepFrom) {
  const std::size_t kept = end_ - keepFrom;
  if (keepFrom > 0) {
    std::memmove(buffer_.data(), buffer_.data() + keepFrom, kept);
    begin_ -= keepFrom;
    end_ = kept;
  }
  if (end_ == capacity_) {
    capacity_ *= 2;
    buffer_.resize(capacity_ + kChunk);
  }
  for (;;) {
    const ssize_t count = ::read(fd_, buffer_.data() + end_, capacity_ - end_);
    if (count > 0) {
      end_ += static_cast<std::size_t>(count);
      break;
    }
    if (count == 0) {
      fileDone_ = true;
      break;
    }
    if (errno != EINTR) ThrowReadFailure();
  }
  // The bytes have moved or grown: the candidates are found afresh.
  chunkBase_ = begin_ - begin_ % kChunk;
  candidates_ = CandidatesAt(chunkBase_) & CandidatesFrom(begin_);
  return keepFrom;
}

void UsageLogReader::ThrowReadFailure() const {
  const int error = errno;
  throw Failure(kOtherFailure,
                "usage log cannot be read: " + path_.string() + ": " + std::strerror(error));
}

}  // namespace dialsum
