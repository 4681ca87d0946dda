// A FIFO with its write end open, for logs read as a stream. A read end is held meanwhile, so
// that the write end opens without waiting and the writer is there before any reader comes.
#pragma once

#include <filesystem>
#include <string_view>

namespace test_support {

class OpenFifo {
 public:
  explicit OpenFifo(const std::filesystem::path& path);
  ~OpenFifo();
  OpenFifo(const OpenFifo&) = delete;
  OpenFifo& operator=(const OpenFifo&) = delete;

  bool IsOpen() const { return writer_ >= 0; }
  // Waits while the FIFO is full.
  void Write(std::string_view bytes);
  void CloseWriter();

 private:
  int holder_ = -1;
  int writer_ = -1;
};

}  // namespace test_support
