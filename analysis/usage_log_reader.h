// Reads a usage log line by line in large blocks, handing out each line as a view.
// CR LF, LF alone and CR alone each end a line; a Ctrl-Z byte ends the file; a last line
// without a line end is a line. A line longer than kLineCap is handed out cut to its first
// kLineCap bytes, so that memory stays the same whatever the input. Each block is marked in one
// pass (MarkBlock): its line ends, and where the cost line's keywords may begin.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "analysis/block_marks.h"

namespace dialsum {

class UsageLogReader {
 public:
  // Each read asks for blockSize bytes.
  explicit UsageLogReader(std::size_t blockSize = kBlockSize) : blockSize_(blockSize) {}
  ~UsageLogReader();
  UsageLogReader(const UsageLogReader&) = delete;
  UsageLogReader& operator=(const UsageLogReader&) = delete;

  // Throws Failure 53 when the file does not exist (nor a directory of its path), another
  // Failure when it exists but cannot be read, or is a FIFO that no program writes to.
  void Open(const std::filesystem::path& path);
  // The same for a reader that begins inside a regular file: at the line that starts at
  // offset, or with the first line that starts at or after it.
  void OpenAt(const std::filesystem::path& path, std::int64_t offset);
  void OpenFrom(const std::filesystem::path& path, std::int64_t offset);
  void Close();
  // Closes the reader and gives back the memory of its buffers, for a reader not to be opened
  // again soon.
  void CloseAndFree();
  bool IsOpen() const { return fd_ >= 0; }

  // True when no line is left: the end of the file or a Ctrl-Z. Never reads, so the last line
  // handed out stays valid.
  bool AtEnd() const {
    return begin_ == end_ ? fileDone_ || markSeen_ : buffer_[begin_] == kEndOfFileMark;
  }

  // The next line without its line end; valid until the next call of NextLine. Throws Failure
  // 62 at the end, and a Failure of the other kind when the file cannot be read.
  std::string_view NextLine() {
    // The common line: shorter than 64 bytes past its word of candidates, ended by LF, CR LF or
    // a lone CR with bytes after it in the buffer.
    const char* data = buffer_.get();
    const std::size_t begin = begin_;
    const std::size_t word = begin / kWordBits;
    const std::uint64_t here = candidates_[word] & (~std::uint64_t{0} << begin % kWordBits);
    const std::uint64_t after = candidates_[word + 1];
    if ((here | after) == 0) return NextLineSlowly();
    // Selected, not branched on: whether a line ends in the word it starts in follows no
    // pattern the processor could foresee. The word selected has a bit set, so its zeros are
    // counted without std::countr_zero's test for none.
    const bool endsAfter = here == 0;
    const std::uint64_t ends = endsAfter ? after : here;
    const std::size_t at =
        (word + endsAfter) * kWordBits + static_cast<std::size_t>(__builtin_ctzll(ends));
    // Branched on, not computed: a log keeps to one kind of line end, so the branches are
    // foreseen, and finding the next line need not wait for the bytes of this one's end.
    const char ending = data[at];
    if (at + 2 >= end_) return NextLineSlowly();
    if (ending == '\n') {
      begin_ = at + 1;
    } else if (ending == '\r' && data[at + 1] == '\n') {
      begin_ = at + 2;
    } else if (ending == '\r') {
      return LineEndedByLoneCr(begin, at);
    } else {
      return NextLineSlowly();
    }
    Count(at - begin);
    return {data + begin, at - begin};
  }

  // Whether word occurs in text, a part of the line last handed out; word begins with
  // kMarkedPair, so only the places the block's marks name are compared.
  bool HoldsMarkedWord(std::string_view text, std::string_view word) const {
    if (text.size() < word.size()) return false;
    const std::size_t from = static_cast<std::size_t>(text.data() - buffer_.get());
    const std::size_t last = from + text.size() - word.size();  // where the word fits last
    std::size_t index = from / kWordBits;
    std::uint64_t places = pairStarts_[index] & (~std::uint64_t{0} << from % kWordBits);
    for (;; places = pairStarts_[++index]) {
      const bool lastWord = last / kWordBits == index;
      if (lastWord) places &= ~std::uint64_t{0} >> (kWordBits - 1 - last % kWordBits);
      for (; places != 0; places &= places - 1) {
        const std::size_t at =
            index * kWordBits + static_cast<std::size_t>(std::countr_zero(places));
        if (std::memcmp(buffer_.get() + at, word.data(), word.size()) == 0) return true;
      }
      if (lastWord) return false;
    }
  }

  // The lines handed out since the file was opened, and their characters without line ends.
  std::int64_t LinesRead() const { return linesRead_; }
  std::int64_t CharsRead() const { return charsRead_; }
  // Where in the file the next line begins, before the end of the log: the bytes read less
  // those not yet handed out.
  std::int64_t Offset() const {
    return startOffset_ + bytesRead_ - static_cast<std::int64_t>(end_ - begin_);
  }

  // What one read asks for, unless the reader is made with another block size.
  static constexpr std::size_t kBlockSize = std::size_t{1} << 17;
  // The longest line handed out whole; every column a record is read at lies far inside it.
  static constexpr std::size_t kLineCap = std::size_t{64} << 10;

 private:
  static constexpr std::size_t kWordBits = 64;
  // Kept free in front of each block read, for the unfinished line of the block before: a line
  // of the cap and its line end.
  static constexpr std::size_t kRoom = kLineCap + kWordBits;

  void ForgetOrClose(const std::filesystem::path& path);
  void OpenDescriptor(const std::filesystem::path& path);
  // Reads from offset, opening the file unless it is open.
  void OpenFile(const std::filesystem::path& path, std::int64_t offset, bool skipToNextLine);
  // Drops the bytes read and clears their marks.
  void ForgetBytes();
  std::string_view NextLineSlowly();
  // The line from begin to a CR at at that no LF follows; out of line, so that the common line
  // ends stay branches.
  std::string_view LineEndedByLoneCr(std::size_t begin, std::size_t at);
  void Count(std::size_t length) {
    ++linesRead_;
    charsRead_ += static_cast<std::int64_t>(length);
  }
  // The first LF, CR or Ctrl-Z at or after from and before limit, or limit.
  std::size_t FindLineEnd(std::size_t from, std::size_t limit) const;
  // The first LF, CR or Ctrl-Z of the bytes, or count: for the rest of a long line, where a
  // run of NULs would make every byte a candidate.
  static std::size_t FindExactLineEnd(const char* bytes, std::size_t count);
  // Passes over the rest of a line longer than the cap, up to its line end, and puts its
  // first kLineCap bytes, marked, just before that line end; gives where the line end is.
  std::size_t SkipRestOfLine(std::size_t lineStart);
  // Moves the bytes from keepFrom on to just before the block and reads the next block behind
  // them, with its candidates; gives where the kept bytes are now. At most kRoom bytes are kept.
  std::size_t ReadMore(std::size_t keepFrom);
  // Reads the next block behind the room; gives its size, 0 at the end of the file, which it
  // notes as done. A file that would make a read wait is waited for in poll.
  std::size_t ReadBlock();
  // Passes over the bytes up to and with the first LF.
  void SkipToNextLine();
  // Marks the words from the word of from up to end_; nothing at or past end_.
  void MarkFrom(std::size_t from);
  // Marks the words of the bytes from .. to, to at most end_, again once the bytes have moved.
  void MarkRange(std::size_t from, std::size_t to);
  [[noreturn]] void ThrowReadFailure(int error) const;
  [[noreturn]] void ThrowNoWriter() const;

  int fd_ = -1;
  std::filesystem::path path_;
  std::size_t blockSize_;
  std::unique_ptr<char[]> buffer_;
  // Bit i of word w for the byte at 64 w + i when it is a candidate; none at or past end_, and
  // a word of none after the last; stale before the line in hand. The same for the places
  // where kMarkedPair starts, which are valid for the line in hand.
  std::vector<std::uint64_t> candidates_ = std::vector<std::uint64_t>(2);
  std::vector<std::uint64_t> pairStarts_ = std::vector<std::uint64_t>(2);
  std::size_t begin_ = 0;        // first byte not yet handed out
  std::size_t end_ = 0;          // end of the bytes read
  bool fileDone_ = true;         // the file has no more bytes
  bool markSeen_ = false;        // a Ctrl-Z ended the file
  bool awaitingWriter_ = false;  // a FIFO, of which no read has yet shown a writer
  std::int64_t linesRead_ = 0;
  std::int64_t charsRead_ = 0;
  std::int64_t startOffset_ = 0;  // where in the file the first read began
  std::int64_t bytesRead_ = 0;
};

}  // namespace dialsum
