// A usage log held in memory, opened by a path as the scan opens a log: an anonymous memory
// file whose bytes are given.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dialsum {

class MemoryLog {
 public:
  explicit MemoryLog(std::string_view bytes) : fd_(::memfd_create("usage-log", MFD_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error("memfd_create failed");
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t written = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (written <= 0) throw std::runtime_error("cannot fill the memory log");
      done += static_cast<std::size_t>(written);
    }
  }
  ~MemoryLog() { ::close(fd_); }
  MemoryLog(const MemoryLog&) = delete;
  MemoryLog& operator=(const MemoryLog&) = delete;

  // Opening it gives a reading of its own from the first byte.
  std::filesystem::path Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

}  // namespace dialsum
