// The vector instructions of the processor the program runs on, asked for once at start-up.
#pragma once

namespace dialsum {

#if defined(__x86_64__)
inline const bool kProcessorHasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
// The byte and word instructions of AVX-512, with their masked loads.
inline const bool kProcessorHasAvx512 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512bw") != 0;
}();
#endif

}  // namespace dialsum
