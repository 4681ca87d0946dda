// The peak resident memory of one batch scan of a usage log.
//
//   scan_peak_memory FILE

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>

#include "bench/batch_scan.h"

int main(int argc, char** argv) {
  if (argc != 2 || !std::filesystem::is_regular_file(argv[1])) {
    std::fprintf(stderr, "usage: scan_peak_memory FILE\n");
    return 2;
  }
  // The path is made absolute and its size taken before the directory changes, since a relative
  // argument would no longer resolve afterwards.
  const std::filesystem::path log = std::filesystem::absolute(argv[1]);
  const double megabytes = static_cast<double>(std::filesystem::file_size(log)) / 1e6;
  bench::EnterLogDirectory(log);
  const std::int64_t calls = bench::ScanLog(log.filename().string());
  rusage usage{};
  // The peak covers the whole life of the process, so it is read after the scan.
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%s: %.0f MB, %lld calls, peak resident memory %ld KiB\n", log.string().c_str(),
              megabytes, static_cast<long long>(calls), usage.ru_maxrss);
  return 0;
}
