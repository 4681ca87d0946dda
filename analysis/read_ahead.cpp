#include "analysis/read_ahead.h"

#include <utility>

namespace dialsum {

void ReadAhead::Start(std::function<void()> step, bool onAThread) {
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
  wanted_ = done_ = stopping_ = posted_ = false;
}

void ReadAhead::Post() {
  posted_ = true;
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    wanted_ = true;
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
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return done_; });
}

void ReadAhead::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return wanted_ || stopping_; });
    if (stopping_) return;
    wanted_ = false;
    lock.unlock();
    step_();
    lock.lock();
    done_ = true;
    wake_.notify_all();
  }
}

}  // namespace dialsum
