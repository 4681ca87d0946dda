// The percent of the usage log read, as the progress box shows it.
#pragma once

#include <cstdint>
#include <limits>

namespace dialsum {

// The percent of the log read, rounded half to even, with the division done only when the
// figure can have changed.
class ProgressPercent {
 public:
  explicit ProgressPercent(std::int64_t total) : total_(total) {
    if (total_ <= 0) nextChange_ = std::numeric_limits<std::int64_t>::max();
  }

  int Of(std::int64_t done) {
    if (done >= nextChange_) Recompute(done);
    return percent_;
  }

 private:
  void Recompute(std::int64_t done) {
    const std::int64_t scaled = done * 100;
    std::int64_t percent = scaled / total_;
    const std::int64_t twiceRest = 2 * (scaled % total_);
    if (twiceRest > total_ || (twiceRest == total_ && percent % 2 != 0)) ++percent;
    percent_ = static_cast<int>(percent);
    // The figure first reaches percent + 1/2 here.
    nextChange_ = ((2 * percent + 1) * total_ + 199) / 200;
    if (nextChange_ <= done) nextChange_ = done + 1;
  }

  std::int64_t total_;
  std::int64_t nextChange_ = 0;
  int percent_ = 0;
};

}  // namespace dialsum
