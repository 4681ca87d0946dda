// Reads a usage log line by line in large blocks, handing out each line as a view.
// CR LF, LF alone and CR alone each end a line; a Ctrl-Z byte ends the file; a last line
// without a line end is a line.
#pragma once

#include <cstddef>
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
  std::string_view NextLine();

  // The buffer grows past this only for a line that does not fit in it.
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

 private:
  static constexpr char kEndOfFileMark = 0x1A;
  // Bytes readable past the data, so that the line-end search may load whole vectors.
  static constexpr std::size_t kSearchPadding = 64;

  // Moves the bytes from keepFrom on to the front, then reads at least one more byte unless
  // the file is at its end; gives how far the kept bytes moved.
  std::size_t ReadMore(std::size_t keepFrom);
  [[noreturn]] void ThrowReadFailure() const;

  int fd_ = -1;
  std::filesystem::path path_;
  std::vector<char> buffer_;
  std::size_t capacity_ = 0;  // usable bytes of buffer_, without the search padding
  std::size_t begin_ = 0;     // first byte not yet handed out
  std::size_t end_ = 0;       // end of the bytes read
  bool fileDone_ = true;      // the file has no more bytes
  bool markSeen_ = false;     // a Ctrl-Z ended the file
};

}  // namespace dialsum
