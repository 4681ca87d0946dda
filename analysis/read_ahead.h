// Runs one step at a time on a thread of its own, so that the caller can work meanwhile:
// the caller posts the step, goes on, and waits for it where it needs its result.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace dialsum {

class ReadAhead {
 public:
  ReadAhead() = default;
  ~ReadAhead() { Stop(); }
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Without a thread the step runs on the caller, in Wait: for a file whose read may block
  // without end, where a thread could not be stopped.
  void Start(std::function<void()> step, bool onAThread);
  // Waits for a step under way, then ends the thread.
  void Stop();

  bool Posted() const { return posted_; }
  // At most one step at a time: Wait for it before the next Post.
  void Post();
  void Wait();

 private:
  // How long Wait stays awake for the step before it sleeps: falling asleep and being woken
  // again can take longer than the rest of a step, on a busy machine most of all.
  static constexpr std::chrono::microseconds kAwakeWait{200};

  void Run();
  // Waits awake, for at most kAwakeWait, for the step to be done; false when it was not.
  bool DoneSoon() const;

  std::function<void()> step_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool wanted_ = false;    // under mutex_
  bool stopping_ = false;  // under mutex_
  // Set under mutex_, so that a sleeping Wait is woken; read without it by one awake.
  std::atomic<bool> done_ = false;
  bool posted_ = false;  // the caller's own
  std::thread thread_;
};

}  // namespace dialsum
