#pragma once

#include "playback/pacing.h"

namespace vva {

// The real clock: the thread sleeps, it does not burn a core counting. Its
// reading and its sleep are as fine as the system allows, well under a
// millisecond, so the frame period holds on every platform. The sleep is
// where the systems differ, and on Windows it is also where the window
// system hands a painted frame to the screen, so the clock lives beside the
// window: the standard library's where it serves (steady_pause_clock_stdlib.cpp),
// Windows' own there (windows/steady_pause_clock.cpp).
class SteadyPauseClock final : public PauseClock {
 public:
  TimePoint Now() override;
  void SleepUntil(TimePoint deadline) override;
};

}  // namespace vva
