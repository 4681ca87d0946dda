/*
 * Creates a FIFO and holds both its ends, so that a test can feed bytes to a reader and end the
 * stream when it chooses.
 */
#include "support/open_fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace test_support {

OpenFifo::OpenFifo(const std::filesystem::path& path) {
  if (::mkfifo(path.c_str(), 0600) != 0) return;
  holder_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (holder_ >= 0) writer_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
}

OpenFifo::~OpenFifo() {
  CloseWriter();
  if (holder_ >= 0) ::close(holder_);
}

void OpenFifo::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    // A write may take only part of the bytes, so the loop goes on with the rest.
    const ssize_t count = ::write(writer_, bytes.data(), bytes.size());
    if (count <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

void OpenFifo::CloseWriter() {
  if (writer_ >= 0) ::close(writer_);
  writer_ = -1;
}

}  // namespace test_support
