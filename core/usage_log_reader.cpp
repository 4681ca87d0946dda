/*
 * Cuts a file into lines inside one large buffer, with a bitmap that marks the bytes which may end
 * a line. Open reads the first block; after that NextLine finds common lines from the bitmap and
 * leaves the rest to NextLineSlowly, which reads more, joins lines across blocks and deals with
 * the end of the data. The bitmap must match the buffer, so whatever changes end_ or moves bytes
 * has to renew it.
 */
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
  // Opening a directory for reading succeeds and only a read would fail, so it is turned away
  // here.
  if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    ::close(fd);
    throw Failure(kOtherFailure, "usage log is not a readable file: " + path.string());
  }
  fd_ = fd;
  capacity_ = kBlockSize;
  // The spare 64 bytes let FindCandidates load a whole last word even when the data reach the full
  // capacity.
  buffer_.assign(capacity_ + kWordBits, 0);
  // NextLine looks at the word of begin_ and the one after it. With 1048576 bytes all handed out
  // these are words 16384 and 16385, hence two more than capacity / 64.
  candidates_.assign(capacity_ / kWordBits + 2, 0);
  begin_ = end_ = 0;
  fileDone_ = false;
  markSeen_ = false;
  // AtEnd never reads, so the first bytes must be there before it is asked.
  ReadMore(0);
}

void UsageLogReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  begin_ = end_ = 0;
  fileDone_ = true;
  markSeen_ = false;
  // Without candidates NextLine goes to NextLineSlowly, which throws at the end instead of using
  // old marks.
  std::fill(candidates_.begin(), candidates_.end(), 0);
}

std::string_view UsageLogReader::NextLineSlowly() {
  if (AtEnd()) {
    throw Failure(kPastEndOfFile, "input past end of usage log: " + path_.string());
  }
  // Kept as an index because ReadMore may move the bytes or reallocate the buffer; the view is
  // made only after the last read.
  std::size_t lineStart = begin_;
  std::size_t searchFrom = begin_;
  std::size_t lineEnd;
  for (;;) {
    lineEnd = FindLineEnd(searchFrom);
    if (lineEnd < end_ || fileDone_) break;
    // What has been searched holds no line end, so the search goes on at the new bytes.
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
      // Cutting the data off at the mark hides whatever follows it, and the bitmap is renewed to
      // agree.
      end_ = begin_;
      FindCandidates();
    } else {
      ++begin_;
      if (ending == '\r') {
        // A CR as the last byte read needs one more read: an LF at the start of the next block
        // belongs to it and would otherwise come out as an empty line.
        if (begin_ == end_ && !fileDone_) lineStart -= ReadMore(lineStart);
        if (begin_ < end_ && buffer_[begin_] == '\n') ++begin_;
      }
    }
  }
  if (begin_ == end_ && !fileDone_ && !markSeen_) lineStart -= ReadMore(lineStart);
  return {buffer_.data() + lineStart, length};
}

std::size_t UsageLogReader::FindLineEnd(std::size_t from) const {
  std::size_t word = from / kWordBits;
  // Drops the marks before from: for 70 that is word 1 with bits 6 and up kept.
  std::uint64_t bits = candidates_[word] & (~std::uint64_t{0} << from % kWordBits);
  for (;;) {
    // Clearing the lowest set bit steps over candidates that end no line, such as a tab.
    for (; bits != 0; bits &= bits - 1) {
      const std::size_t at = word * kWordBits + static_cast<std::size_t>(std::countr_zero(bits));
      const char c = buffer_[at];
      if (c == '\n' || c == '\r' || c == kEndOfFileMark) return at;
    }
    if (++word * kWordBits >= end_) return end_;
    bits = candidates_[word];
  }
}

void UsageLogReader::FindCandidates() {
  const char* bytes = buffer_.data();
  const std::size_t words = (end_ + kWordBits - 1) / kWordBits;
  for (std::size_t word = 0; word < words; ++word, bytes += kWordBits) {
    std::uint64_t bits = 0;
#if defined(__SSE2__)
    // One comparison per byte: at most 0x1A, the highest of the three.
    const auto candidatesOf16 = [bytes](int part) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + part));
      // The minimum equals the byte just when the byte is at most 0x1A: a tab, 0x09, stays as it
      // is, while 'A', 0x41, becomes 0x1A and fails.
      const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(chunk, _mm_set1_epi8(kEndOfFileMark)), chunk);
      return std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(low))} << part;
    };
    bits = candidatesOf16(0) | candidatesOf16(16) | candidatesOf16(32) | candidatesOf16(48);
#else
    for (std::size_t i = 0; i < kWordBits; ++i) {
      if (static_cast<unsigned char>(bytes[i]) <= kEndOfFileMark) bits |= std::uint64_t{1} << i;
    }
#endif
    candidates_[word] = bits;
  }
  // Nothing at or past the end of the data.
  if (end_ % kWordBits != 0) {
    // With end_ at 130 the third word keeps its lowest 130 - 128 = 2 bits.
    candidates_[words - 1] &= ~std::uint64_t{0} >> (kWordBits - end_ % kWordBits);
  }
  std::fill(candidates_.begin() + static_cast<std::ptrdiff_t>(words), candidates_.end(), 0);
}

std::size_t UsageLogReader::ReadMore(std::size_t keepFrom) {
  const std::size_t kept = end_ - keepFrom;
  if (keepFrom > 0) {
    std::memmove(buffer_.data(), buffer_.data() + keepFrom, kept);
    begin_ -= keepFrom;
    end_ = kept;
  }
  if (end_ == capacity_) {
    // Still full after the move, the buffer has no room left beside the line being kept, so it
    // doubles.
    capacity_ *= 2;
    buffer_.resize(capacity_ + kWordBits);
    candidates_.resize(capacity_ / kWordBits + 2);
  }
  for (;;) {
    // There is room for at least one byte here, so a count of 0 can only mean the end of the file.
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
  FindCandidates();
  return keepFrom;
}

void UsageLogReader::ThrowReadFailure() const {
  // Saved first, since building the message could change errno.
  const int error = errno;
  throw Failure(kOtherFailure,
                "usage log cannot be read: " + path_.string() + ": " + std::strerror(error));
}

}  // namespace dialsum
