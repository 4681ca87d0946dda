// libFuzzer harness: the input is a usage log, scanned by one reader and in parts small enough
// that every record lies near a cut; any difference between the two scans is a finding.
//
// Header, one byte (a missing byte reads as 0): bit 0 a third thread, bit 1 a date window,
// bits 2-4 the size of the parts, bits 5-7 how far past a cut a part reads.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/parted_scan_parity.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t header = size > 0 ? data[0] : 0;
  const std::string_view log(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                             size > 0 ? size - 1 : 0);
  const dialsum::ParityParts parts{2u + (header & 1u), 16 + 24 * ((header >> 2) & 7),
                                   8 + 40 * (header >> 5)};
  std::optional<dialsum::ParityWindow> window;
  if (header & 2) window = dialsum::ParityWindow{" 5/Jan/1995", " 7/Jan/1995"};
  if (const std::string differences = dialsum::PartedScanDifferences(log, parts, window);
      !differences.empty()) {
    std::fputs(differences.c_str(), stderr);
    std::abort();
  }
  return 0;
}
