#include <thread>

#include "ui/steady_pause_clock.h"

namespace vva {

PauseClock::TimePoint SteadyPauseClock::Now() {
  return std::chrono::steady_clock::now();
}

// The system's own sleep wakes within a fraction of a millisecond.
void SteadyPauseClock::SleepUntil(TimePoint deadline) {
  std::this_thread::sleep_until(deadline);
}

}  // namespace vva
