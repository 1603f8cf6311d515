#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "launched_program.h"
#include "window_queries.h"
#include "xvfb_server.h"

namespace vva::harness {

// How to start a program for a test, the soak run or a measurement.
struct StartUpPlan {
  std::vector<std::string> command;
  WindowLookup lookup = WindowLookup::kByPid;
  // Keys go to the focused window only; a measurement that types nothing
  // skips it, so that it can look for the first frame at once.
  bool focus = true;
  // A pause between parking the pointer and starting, for timing start-up
  // on a server that is quiet again.
  std::chrono::milliseconds quiet_before_launch{0};
  std::chrono::milliseconds window_timeout{5000};
};

struct Started {
  std::unique_ptr<LaunchedProgram> program;
  WindowId window = 0;  // 0 when none appeared; `error` says more
  std::chrono::steady_clock::time_point launched;
  std::string error;
};

// Parks the pointer off the window-to-be (the first events a new window
// gets carry the pointer's position, and over the viewer's picture that
// sets the speed), starts the program, finds its window and focuses it.
Started StartUp(XvfbServer& server, const StartUpPlan& plan);

}  // namespace vva::harness
