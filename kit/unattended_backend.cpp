/*
 * Stands in for a screen, keyboard and clock with fixed answers, so calls that would wait for the
 * user return at once.
 */
#include "kit/backend.h"
#include "kit/kit.h"

namespace kit {
namespace {

class UnattendedBackend : public Backend {
 public:
  int Rows() const override { return 25; }
  bool ColourDisplay() const override { return false; }
  bool MousePresent() const override { return false; }
  void Present(const Screen&) override {}
  // The clock stands still: the time between two readings is zero.
  std::chrono::steady_clock::time_point Now() const override { return {}; }
  // A key is there at each call, so reading until none is left would not end.
  std::optional<int> ReadKey(int) override { return keys::kEnter; }
  void DiscardKeys() override {}
  MouseSample ReadMouse() override { return {}; }
  void MoveMouse(int, int) override {}
  void WaitTicks(int) override {}
  void WaitMilliseconds(int) override {}
  void Beep() override {}
};

}  // namespace

std::unique_ptr<Backend> MakeUnattendedBackend() { return std::make_unique<UnattendedBackend>(); }

}  // namespace kit
