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

// The clock the loop's passes are timed on: the system's in the program
// (ui/steady_pause_clock.h), a scripted one in tests.
class PauseClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~PauseClock() = default;
  virtual TimePoint Now() = 0;
  virtual void SleepUntil(TimePoint deadline) = 0;
};

// The times at which loop passes fall due. Each pass falls due one pause
// after the one before it, whether or not the thread was awake at that
// moment: a thread that slept through several passes runs them late but
// together, so the machine still moves at the rate the pause sets. A pass
// always takes at least one pass of the count, also when the pause counts
// none, so a finite number of passes is ever due.
class PassCadence {
 public:
  void Restart(PauseClock::TimePoint now) { next_ = now; }
  // When the next pass falls due.
  PauseClock::TimePoint next() const { return next_; }
  // The passes of pause `k` that have fallen due by `now`; none before next().
  std::uint64_t DueBy(PauseClock::TimePoint now, double k) const;
  // Moves past `passes` passes, each followed by a pause of `k`.
  void Passed(std::uint64_t passes, double k);

 private:
  PauseClock::TimePoint next_{};
};

}  // namespace vva
