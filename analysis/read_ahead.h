// Runs one step at a time on a thread of its own, so that the caller can work meanwhile:
// the caller posts the step, goes on, and waits for it where it needs its result.
#pragma once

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
  void Run();

  std::function<void()> step_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool wanted_ = false;    // under mutex_
  bool done_ = false;      // under mutex_
  bool stopping_ = false;  // under mutex_
  bool posted_ = false;    // the caller's own
  std::thread thread_;
};

}  // namespace dialsum
