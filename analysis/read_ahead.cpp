/*
 * Passes a step between a caller and one worker thread through two flags, wanted and done, which
 * share a mutex and a condition variable.
 */
#include "analysis/read_ahead.h"

#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dialsum {

void ReadAhead::Start(std::function<void()> step, bool onAThread) {
  // Run calls step_ without the lock, so the old thread must end before it is replaced.
  Stop();
  step_ = std::move(step);
  if (onAThread) thread_ = std::thread([this] { Run(); });
}

void ReadAhead::Stop() {
  if (thread_.joinable()) {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  wanted_ = stopping_ = posted_ = false;
  done_ = false;
}

void ReadAhead::Post() {
  posted_ = true;
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    wanted_ = true;
    // Cleared along with the request, or Wait could take the previous step's end for this one's.
    done_ = false;
  }
  wake_.notify_all();
}

void ReadAhead::Wait() {
  posted_ = false;
  if (!thread_.joinable()) {
    step_();
    return;
  }
  if (DoneSoon()) return;
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return done_.load(); });
}

void ReadAhead::Run() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return wanted_ || stopping_; });
      // Tested before wanted_ is taken, so a step posted but not yet begun is dropped.
      if (stopping_) return;
      wanted_ = false;
    }
    step_();
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
  }
}

bool ReadAhead::DoneSoon() const {
  const auto until = std::chrono::steady_clock::now() + kAwakeWait;
  // Seeing true here also makes what the step wrote visible to the caller, without the mutex.
  while (!done_) {
    if (std::chrono::steady_clock::now() >= until) return false;
#if defined(__SSE2__)
    _mm_pause();
#endif
  }
  return true;
}

}  // namespace dialsum
