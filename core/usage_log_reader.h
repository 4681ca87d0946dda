// Reads a usage log line by line in large blocks, handing out each line as a view.
// CR LF, LF alone and CR alone each end a line; a Ctrl-Z byte ends the file; a last line
// without a line end is a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dialsum {

class UsageLogReader {
 public:
  UsageLogReader() = default;
  ~UsageLogReader();
  UsageLogReader(const UsageLogReader&) = delete;
  UsageLogReader& operator=(const UsageLogReader&) = delete;

  // Throws Failure 53 when the file does not exist (nor a directory of its path), another
  // Failure when it exists but cannot be read.
  void Open(const std::filesystem::path& path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // True when no line is left: the end of the file or a Ctrl-Z. Never reads, so the last line
  // handed out stays valid.
  bool AtEnd() const {
    return begin_ == end_ ? fileDone_ || markSeen_ : buffer_[begin_] == kEndOfFileMark;
  }

  // The next line without its line end; valid until the next call of NextLine. Throws Failure
  // 62 at the end, and a Failure of the other kind when the file cannot be read.
  std::string_view NextLine() {
    // The common line: its LF or CR is the next candidate, and bytes follow it in the buffer.
    while (candidates_ == 0) {
      if (chunkBase_ + kChunk >= end_) return NextLineSlowly();
      chunkBase_ += kChunk;
      candidates_ = CandidatesAt(chunkBase_) & CandidatesFrom(begin_);
    }
    const std::size_t at = chunkBase_ + static_cast<std::size_t>(__builtin_ctzll(candidates_));
    const char* data = buffer_.data();
    const char ending = data[at];
    if (at + 2 >= end_ || (ending != '\n' && ending != '\r')) return NextLineSlowly();
    const std::string_view line(data + begin_, at - begin_);
    // Drop the line end's candidate, and the LF of a CR LF: it is the next one when it lies in
    // this chunk, and is dropped with the next chunk's when it does not.
    candidates_ &= candidates_ - 1;
    if (ending == '\r' && data[at + 1] == '\n') {
      begin_ = at + 2;
      candidates_ &= candidates_ - 1;
    } else {
      begin_ = at + 1;
    }
    return line;
  }

  // The buffer grows past this only for a line that does not fit in it.
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

 private:
  static constexpr char kEndOfFileMark = 0x1A;
  // Line ends are looked for 64 bytes at a time; the buffer is readable that far past its data.
  static constexpr std::size_t kChunk = 64;

  std::string_view NextLineSlowly();
  // The first LF, CR or Ctrl-Z at or after from, or end_.
  std::size_t FindLineEnd(std::size_t from);
  // Makes the chunk in hand the one that holds from, without the candidates before it.
  void MoveCandidatesTo(std::size_t from);
  // Moves the bytes from keepFrom on to the front, then reads at least one more byte unless
  // the file is at its end; gives how far the kept bytes moved.
  std::size_t ReadMore(std::size_t keepFrom);
  [[noreturn]] void ThrowReadFailure() const;

  // Bit i for each byte up to 0x1A at base + i: the candidates for a line end.
  std::uint64_t CandidatesAt(std::size_t base) const {
    const char* bytes = buffer_.data() + base;
    std::uint64_t candidates = 0;
#if defined(__SSE2__)
    // One comparison per byte: at most 0x1A, the highest of the three.
    const auto candidatesOf16 = [bytes](std::size_t part) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + part));
      const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(chunk, _mm_set1_epi8(kEndOfFileMark)), chunk);
      return std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(low))} << part;
    };
    candidates = candidatesOf16(0) | candidatesOf16(16) | candidatesOf16(32) | candidatesOf16(48);
#else
    for (std::size_t i = 0; i < kChunk; ++i) {
      if (static_cast<unsigned char>(bytes[i]) <= kEndOfFileMark)
        candidates |= std::uint64_t{1} << i;
    }
#endif
    return candidates;
  }

  // The bits of the chunk in hand from position from on.
  std::uint64_t CandidatesFrom(std::size_t from) const {
    if (from <= chunkBase_) return ~std::uint64_t{0};
    const std::size_t passed = from - chunkBase_;
    return passed >= kChunk ? 0 : ~std::uint64_t{0} << passed;
  }

  int fd_ = -1;
  std::filesystem::path path_;
  std::vector<char> buffer_;
  std::size_t capacity_ = 0;  // usable bytes of buffer_, without the chunk after them
  std::size_t begin_ = 0;     // first byte not yet handed out
  std::size_t end_ = 0;       // end of the bytes read
  bool fileDone_ = true;      // the file has no more bytes
  bool markSeen_ = false;     // a Ctrl-Z ended the file
  // The chunk in hand and its candidates from begin_ on.
  std::size_t chunkBase_ = 0;
  std::uint64_t candidates_ = 0;
};

}  // namespace dialsum
