/*
 * Parks the pointer, waits the plan's quiet spell, starts the program on the server's display,
 * waits for its window and focuses it when asked; the first failure returns with `error` set.
 */
#include "start_up.h"

#include <thread>

#include "input.h"

namespace vva::harness {

Started StartUp(XvfbServer& server, const StartUpPlan& plan) {
  Input input(server.name());
  Started started;
  if (!input.ParkPointer()) {
    started.error = "the pointer could not be parked";
    return started;
  }
  std::this_thread::sleep_for(plan.quiet_before_launch);
  // Taken just before the launch, so timings from it leave out the parking and the quiet spell.
  started.launched = std::chrono::steady_clock::now();
  started.program = std::make_unique<LaunchedProgram>(server.name(), plan.command);
  started.window = FindWindow(server, plan.lookup, *started.program, plan.window_timeout);
  if (started.window == 0) {
    started.error =
        plan.command.front() + " showed no window; stderr: " + started.program->Stderr();
    return started;
  }
  if (plan.focus && !input.Focus(started.window)) {
    started.error = "the window could not be focused";
    // An unfocused window counts as none; the program stays in `started` and is killed when it
    // goes.
    started.window = 0;
  }
  return started;
}

}  // namespace vva::harness
