#pragma once

#include <chrono>
#include <cstdint>

namespace vva {

// One pass of the pause count lasts this long, so the start pause of
// 1,000,001 passes is 100 ms: ten frames a second.
inline constexpr std::chrono::nanoseconds kCountPassDuration{100};

// Passes of the pause count for a pause of `k`: floor(k) + 1 for k >= 0, none
// for a negative k (or one that is not a number).
std::uint64_t PauseCountPasses(double k);

std::chrono::nanoseconds PauseDuration(double k);

class PauseClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~PauseClock() = default;
  virtual TimePoint Now() = 0;
  virtual void SleepUntil(TimePoint deadline) = 0;
};

// The real clock: the thread sleeps, it does not burn a core counting. Its
// reading and its sleep are as fine as the system allows, well under a
// millisecond, so the frame period holds on every platform
// (steady_pause_clock.cpp).
class SteadyPauseClock final : public PauseClock {
 public:
  TimePoint Now() override;
  void SleepUntil(TimePoint deadline) override;
};

// Turns pause lengths into sleeps on a steady cadence: each pause ends one
// pause length after the previous one ended, so the time spent drawing and
// handling events is absorbed and the frame period is the pause itself.
// When the work outran the pause there is nothing to wait for, and the
// cadence restarts from now instead of hurrying to catch up.
class Pacer {
 public:
  explicit Pacer(PauseClock& clock) : clock_(clock) {}

  void Restart() { last_ = clock_.Now(); }
  void Wait(double k);

 private:
  PauseClock& clock_;
  PauseClock::TimePoint last_{};
};

}  // namespace vva
