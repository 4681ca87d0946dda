// Reads a usage log line by line in large blocks, handing out each line as a view.
// CR LF, LF alone and CR alone each end a line; a Ctrl-Z byte ends the file; a last line
// without a line end is a line.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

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
    // The common line: shorter than 64 bytes past its word of candidates, ended by LF or CR
    // with bytes after it in the buffer. Found without a branch that depends on the line.
    const char* data = buffer_.data();
    const std::size_t begin = begin_;
    const std::size_t word = begin / kWordBits;
    const std::uint64_t here = candidates_[word] & (~std::uint64_t{0} << begin % kWordBits);
    const std::uint64_t after = candidates_[word + 1];
    if ((here | after) == 0) return NextLineSlowly();
    const std::size_t at = here != 0 ? word * kWordBits + std::countr_zero(here)
                                     : (word + 1) * kWordBits + std::countr_zero(after);
    const char ending = data[at];
    if (at + 2 >= end_ || (ending != '\n' && ending != '\r')) return NextLineSlowly();
    begin_ = at + 1 + (ending == '\r' && data[at + 1] == '\n');
    return {data + begin, at - begin};
  }

  // The buffer grows past this only for a line that does not fit in it.
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

 private:
  static constexpr char kEndOfFileMark = 0x1A;
  static constexpr std::size_t kWordBits = 64;

  std::string_view NextLineSlowly();
  // The first LF, CR or Ctrl-Z at or after from, or end_.
  std::size_t FindLineEnd(std::size_t from) const;
  // Moves the bytes from keepFrom on to the front, then reads at least one more byte unless
  // the file is at its end; gives how far the kept bytes moved.
  std::size_t ReadMore(std::size_t keepFrom);
  // Marks every byte up to 0x1A, the candidates for a line end, in candidates_.
  void FindCandidates();
  [[noreturn]] void ThrowReadFailure() const;

  int fd_ = -1;
  std::filesystem::path path_;
  std::vector<char> buffer_;
  // Bit i of word w for the byte at 64 w + i when it is a candidate; none at or past end_, and
  // a word of none after the last.
  std::vector<std::uint64_t> candidates_ = std::vector<std::uint64_t>(2);
  std::size_t capacity_ = 0;  // usable bytes of buffer_, without the word of bytes after them
  std::size_t begin_ = 0;     // first byte not yet handed out
  std::size_t end_ = 0;       // end of the bytes read
  bool fileDone_ = true;      // the file has no more bytes
  bool markSeen_ = false;     // a Ctrl-Z ended the file
};

}  // namespace dialsum
