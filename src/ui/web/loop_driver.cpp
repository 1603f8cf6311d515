#include "ui/loop_driver.h"

#include <emscripten.h>

#include <chrono>
#include <cstdlib>

namespace vva {
namespace {

// A pass due within this much is left to the next displayed frame; one due
// later is woken for by a timer, so that at the start speed the page wakes
// ten times a second instead of on every frame (sixty or more).
constexpr std::chrono::milliseconds kTimerFrom{34};
// A timer's wait counts from when the browser called, not from when the
// call returned, and a call that presents a frame takes a millisecond or
// two: waking this much later keeps the wake from coming before the due
// pass (which would cost a frame's wait).
constexpr std::chrono::milliseconds kTimerMargin{4};

// Called by the browser. RunDue runs the passes that have fallen due since
// the last call, and drops those that fell due while the tab was hidden or
// the thread was held, then says when it wants the next call.
void RunDue(void* loop_pointer) {
  PlaybackLoop& loop = *static_cast<PlaybackLoop*>(loop_pointer);
  const PauseClock::TimePoint wake = loop.RunDue();
  const auto wait = wake - loop.clock().Now();
  if (wait >= kTimerFrom) {
    const auto timer = std::chrono::ceil<std::chrono::milliseconds>(wait) + kTimerMargin;
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(timer.count()));
  } else {
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
  }
}

}  // namespace

void DriveLoop(PlaybackLoop& loop) {
  loop.Start();
  // 0 frames a second: before every displayed frame, until RunDue chooses.
  // Simulating an infinite loop unwinds the stack back to the browser here,
  // so this call never returns.
  emscripten_set_main_loop_arg(RunDue, &loop, 0, 1);
  std::abort();
}

}  // namespace vva
