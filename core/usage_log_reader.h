// Reads a usage log line by line in large blocks, handing out each line as a view.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace dialsum {

class UsageLogReader {
 public:
  UsageLogReader();
  ~UsageLogReader();
  UsageLogReader(const UsageLogReader&) = delete;
  UsageLogReader& operator=(const UsageLogReader&) = delete;

  // Throws Failure 53 when the file does not exist, another Failure when it cannot be read.
  void Open(const std::filesystem::path& path);
  void Close();
  bool IsOpen() const;

  // True when no line is left: the end of the file or a Ctrl-Z.
  bool AtEnd();
  // The next line without its line end; valid until the next call. Throws Failure 62 at the end.
  std::string_view NextLine();

 private:
  bool Refill();

  int fd_ = -1;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // first byte not yet handed out
  std::size_t end_ = 0;    // end of the bytes in the buffer
  bool fileDone_ = false;  // nothing more to read from the file
  bool pendingCr_ = false;  // the last line ended in CR: a following LF belongs to it
};

}  // namespace dialsum
