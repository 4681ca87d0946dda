#include "core/usage_log_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/failure.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dialsum {

namespace {

// The first LF, CR or Ctrl-Z in [from, to), or to. May read up to 15 bytes past to.
const char* FindLineEnd(const char* from, const char* to) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i mark = _mm_set1_epi8(0x1A);
  for (const char* p = from; p < to; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hits =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)),
                     _mm_cmpeq_epi8(bytes, mark));
    const int mask = _mm_movemask_epi8(hits);
    if (mask != 0) {
      const char* hit = p + __builtin_ctz(static_cast<unsigned>(mask));
      return hit < to ? hit : to;
    }
  }
  return to;
#else
  const char* p = from;
  while (p < to && *p != '\n' && *p != '\r' && *p != 0x1A) ++p;
  return p;
#endif
}

}  // namespace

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
  buffer_.assign(capacity_ + kSearchPadding, 0);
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
}

std::string_view UsageLogReader::NextLine() {
  if (AtEnd()) {
    throw Failure(kPastEndOfFile, "input past end of usage log: " + path_.string());
  }
  std::size_t lineStart = begin_;
  std::size_t searchFrom = begin_;
  std::size_t lineEnd;
  for (;;) {
    const char* data = buffer_.data();
    lineEnd = static_cast<std::size_t>(FindLineEnd(data + searchFrom, data + end_) - data);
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
  return {buffer_.data() + lineStart, length};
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
    buffer_.resize(capacity_ + kSearchPadding);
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
  return keepFrom;
}

void UsageLogReader::ThrowReadFailure() const {
  const int error = errno;
  throw Failure(kOtherFailure,
                "usage log cannot be read: " + path_.string() + ": " + std::strerror(error));
}

}  // namespace dialsum
