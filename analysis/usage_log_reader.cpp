#include "analysis/usage_log_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "analysis/block_marks.h"
#include "analysis/failure.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dialsum {

namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r' || c == kEndOfFileMark; }

}  // namespace

UsageLogReader::~UsageLogReader() { Close(); }

void UsageLogReader::Open(const std::filesystem::path& path) {
  Close();
  OpenFile(path, 0, false);
}

void UsageLogReader::OpenAt(const std::filesystem::path& path, std::int64_t offset) {
  ForgetOrClose(path);
  OpenFile(path, offset, false);
}

void UsageLogReader::OpenFrom(const std::filesystem::path& path, std::int64_t offset) {
  ForgetOrClose(path);
  // The byte before offset tells whether a line starts at offset.
  if (offset > 0) {
    OpenFile(path, offset - 1, true);
  } else {
    OpenFile(path, 0, false);
  }
}

void UsageLogReader::OpenDescriptor(const std::filesystem::path& path) {
  path_ = path;
  // Not waiting in open: a FIFO's open waits for a writer, and a device's may wait for its line.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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
  awaitingWriter_ = S_ISFIFO(status.st_mode);
}

// A reader that goes on in the same file keeps it open, and only moves.
void UsageLogReader::ForgetOrClose(const std::filesystem::path& path) {
  if (fd_ >= 0 && path == path_) {
    ForgetBytes();
  } else {
    Close();
  }
}

void UsageLogReader::OpenFile(const std::filesystem::path& path, std::int64_t offset,
                              bool skipToNextLine) {
  const bool moving = fd_ >= 0;  // in a file already open, from wherever the last read ended
  if (!moving) OpenDescriptor(path);
  // A reader opened again keeps its buffers, whose marks are clear. The bytes are not
  // cleared, so that only the pages the reads fill take memory: no byte is looked at before a
  // read has filled it, but for the marks of the word a block's bytes begin or end in, which
  // are set aside by where the search begins and by MarkRange.
  if (!buffer_) {
    buffer_ = std::make_unique_for_overwrite<char[]>(kRoom + blockSize_ + kWordBits);
    candidates_.assign((kRoom + blockSize_) / kWordBits + 2, 0);
    pairStarts_.assign(candidates_.size(), 0);
  }
  begin_ = end_ = 0;
  fileDone_ = false;
  markSeen_ = false;
  linesRead_ = charsRead_ = 0;
  bytesRead_ = 0;
  startOffset_ = offset;
  try {
    if ((moving || offset > 0) && ::lseek(fd_, offset, SEEK_SET) < 0) ThrowReadFailure(errno);
    ReadMore(0);
    if (skipToNextLine) SkipToNextLine();
  } catch (const Failure&) {
    Close();
    throw;
  }
}

void UsageLogReader::CloseAndFree() {
  Close();
  buffer_.reset();
  candidates_ = std::vector<std::uint64_t>(2);
  pairStarts_ = std::vector<std::uint64_t>(2);
}

void UsageLogReader::SkipToNextLine() {
  for (;;) {
    const char* data = buffer_.get();
    if (const void* lf = std::memchr(data + begin_, '\n', end_ - begin_); lf != nullptr) {
      begin_ = static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1;
      if (begin_ == end_ && !fileDone_) ReadMore(begin_);
      return;
    }
    begin_ = end_;
    if (fileDone_) return;
    ReadMore(begin_);
  }
}

void UsageLogReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ForgetBytes();
}

void UsageLogReader::ForgetBytes() {
  begin_ = end_ = 0;
  fileDone_ = true;
  markSeen_ = false;
  std::fill(candidates_.begin(), candidates_.end(), 0);
  std::fill(pairStarts_.begin(), pairStarts_.end(), 0);
}

std::string_view UsageLogReader::NextLineSlowly() {
  if (AtEnd()) {
    throw Failure(kPastEndOfFile, "input past end of usage log: " + path_.string());
  }
  std::size_t lineStart = begin_;
  std::size_t searchFrom = begin_;
  std::size_t lineEnd;
  for (;;) {
    // One byte past the cap tells a line of the cap's length from a longer one.
    const std::size_t limit = std::min(end_, lineStart + kLineCap + 1);
    lineEnd = FindLineEnd(searchFrom, limit);
    if (lineEnd < limit) break;
    if (limit - lineStart > kLineCap) {
      lineEnd = SkipRestOfLine(lineStart);
      lineStart = lineEnd - kLineCap;
      break;
    }
    if (fileDone_) break;
    const std::size_t searched = end_ - lineStart;
    lineStart = ReadMore(lineStart);
    searchFrom = lineStart + searched;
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
      MarkFrom(end_);
    } else {
      ++begin_;
      if (ending == '\r') {
        if (begin_ == end_ && !fileDone_) lineStart = ReadMore(lineStart);
        if (begin_ < end_ && buffer_[begin_] == '\n') ++begin_;
      }
    }
  }
  if (begin_ == end_ && !fileDone_ && !markSeen_) lineStart = ReadMore(lineStart);
  Count(length);
  return {buffer_.get() + lineStart, length};
}

std::string_view UsageLogReader::LineEndedByLoneCr(std::size_t begin, std::size_t at) {
  begin_ = at + 1;
  Count(at - begin);
  return {buffer_.get() + begin, at - begin};
}

std::size_t UsageLogReader::FindLineEnd(std::size_t from, std::size_t limit) const {
  std::size_t word = from / kWordBits;
  std::uint64_t bits = candidates_[word] & (~std::uint64_t{0} << from % kWordBits);
  for (;;) {
    for (; bits != 0; bits &= bits - 1) {
      const std::size_t at = word * kWordBits + static_cast<std::size_t>(std::countr_zero(bits));
      if (at >= limit) return limit;
      if (IsLineEnd(buffer_[at])) return at;
    }
    if (++word * kWordBits >= limit) return limit;
    bits = candidates_[word];
  }
}

std::size_t UsageLogReader::FindExactLineEnd(const char* bytes, std::size_t count) {
  std::size_t at = 0;
#if defined(__SSE2__)
  for (; at + 16 <= count; at += 16) {
    const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(sixteen, _mm_set1_epi8('\n')),
                                                   _mm_cmpeq_epi8(sixteen, _mm_set1_epi8('\r'))),
                                      _mm_cmpeq_epi8(sixteen, _mm_set1_epi8(kEndOfFileMark)));
    if (const int mask = _mm_movemask_epi8(ends); mask != 0) {
      return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
  }
#endif
  for (; at < count; ++at) {
    if (IsLineEnd(bytes[at])) break;
  }
  return at;
}

std::size_t UsageLogReader::SkipRestOfLine(std::size_t lineStart) {
  const std::size_t headEnd = lineStart + kLineCap;
  if (const std::size_t lineEnd =
          headEnd + FindExactLineEnd(buffer_.get() + headEnd, end_ - headEnd);
      lineEnd < end_) {
    std::memmove(buffer_.get() + lineEnd - kLineCap, buffer_.get() + lineStart, kLineCap);
    MarkRange(lineEnd - kLineCap, lineEnd);
    return lineEnd;
  }
  // The head waits at the front while block after block is read behind it and searched.
  std::memmove(buffer_.get(), buffer_.get() + lineStart, kLineCap);
  while (!fileDone_) {
    const std::size_t count = ReadBlock();
    if (count == 0) break;
    // Only the block the line ends in is read on from: it alone needs its candidates.
    if (const std::size_t at = FindExactLineEnd(buffer_.get() + kRoom, count); at < count) {
      end_ = kRoom + count;
      const std::size_t lineEnd = kRoom + at;
      std::memmove(buffer_.get() + lineEnd - kLineCap, buffer_.get(), kLineCap);
      MarkFrom(lineEnd - kLineCap);
      return lineEnd;
    }
  }
  // The line runs to the end of the file: its head is all that is left.
  end_ = kLineCap;
  MarkFrom(0);
  return kLineCap;
}

void UsageLogReader::MarkFrom(std::size_t from) {
  MarkRange(from, end_);
  const auto after = static_cast<std::ptrdiff_t>((end_ + kWordBits - 1) / kWordBits);
  std::fill(candidates_.begin() + after, candidates_.end(), 0);
  std::fill(pairStarts_.begin() + after, pairStarts_.end(), 0);
}

void UsageLogReader::MarkRange(std::size_t from, std::size_t to) {
  const std::size_t fromWord = from / kWordBits;
  const std::size_t toWord = (to + kWordBits - 1) / kWordBits;
  if (fromWord >= toWord) return;
  MarkBlock(buffer_.get() + fromWord * kWordBits, toWord - fromWord, candidates_.data() + fromWord,
            pairStarts_.data() + fromWord);
  // Nothing at or past the end of the data.
  if (toWord * kWordBits > end_) {
    const std::uint64_t kept = ~std::uint64_t{0} >> (kWordBits - end_ % kWordBits);
    candidates_[toWord - 1] &= kept;
    pairStarts_[toWord - 1] &= kept;
  }
}

std::size_t UsageLogReader::ReadBlock() {
  for (;;) {
    const ssize_t count = ::read(fd_, buffer_.get() + kRoom, blockSize_);
    if (count > 0) {
      awaitingWriter_ = false;
      bytesRead_ += count;
      return static_cast<std::size_t>(count);
    }
    if (count == 0) {
      // A FIFO's first read gives nothing without waiting only when no program has it open
      // for writing.
      if (awaitingWriter_) ThrowNoWriter();
      fileDone_ = true;
      return 0;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // Only a writer makes a FIFO say "not yet".
      awaitingWriter_ = false;
      pollfd readable{fd_, POLLIN, 0};
      ::poll(&readable, 1, -1);
    } else if (errno != EINTR) {
      ThrowReadFailure(errno);
    }
  }
}

std::size_t UsageLogReader::ReadMore(std::size_t keepFrom) {
  const std::size_t kept = end_ - keepFrom;
  const std::size_t keptAt = kRoom - kept;
  // The unfinished line goes into the room before the block.
  std::memmove(buffer_.get() + keptAt, buffer_.get() + keepFrom, kept);
  begin_ = begin_ - keepFrom + keptAt;
  end_ = kRoom;
  std::size_t count = 0;
  try {
    count = ReadBlock();
  } catch (const Failure&) {
    // The kept bytes stay the bytes read.
    MarkFrom(keptAt);
    throw;
  }
  end_ += count;
  MarkFrom(keptAt);
  return keptAt;
}

void UsageLogReader::ThrowNoWriter() const {
  throw Failure(kOtherFailure, "usage log is a FIFO that no program writes to: " + path_.string());
}

void UsageLogReader::ThrowReadFailure(int error) const {
  throw Failure(kOtherFailure,
                "usage log cannot be read: " + path_.string() + ": " + std::strerror(error));
}

}  // namespace dialsum
