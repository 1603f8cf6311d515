#include <emscripten.h>

#include <cstdlib>

#include "ui/loop_driver.h"

namespace vva {
namespace {

// Called by the browser before each repaint. RunDue runs only the passes
// that have fallen due since the last call, and drops those that fell due
// while the tab was hidden or the thread was held, so one call per displayed
// frame keeps the same period as the desktop's sleeps. When to call next is
// the browser's choice, so the answer is not needed.
void RunDueOnFrame(void* loop) {
  static_cast<PlaybackLoop*>(loop)->RunDue();
}

}  // namespace

void DriveLoop(PlaybackLoop& loop) {
  loop.Start();
  // 0 frames a second: on every animation frame. Simulating an infinite loop
  // unwinds the stack back to the browser here, so this call never returns.
  emscripten_set_main_loop_arg(RunDueOnFrame, &loop, 0, 1);
  std::abort();
}

}  // namespace vva
