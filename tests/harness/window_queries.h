#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "launched_program.h"
#include "x_reply.h"
#include "xvfb_server.h"

// Finding a program's window and asking X about it.
namespace vva::harness {

// How a program's top-level window is told from others.
enum class WindowLookup {
  kByPid,       // its _NET_WM_PID is the program's process id
  kFrameSized,  // for programs that set no _NET_WM_PID: on a private server,
                // the one viewable window big enough for a frame is theirs
};

// The program's visible top-level window; 0 when none appeared within
// `timeout` or the program ended first. Windows that go while they are
// looked at are passed over: a program starting may replace its first one.
WindowId FindWindow(XvfbServer& server, WindowLookup lookup, LaunchedProgram& program,
                    std::chrono::milliseconds timeout);

XReply<std::string> Caption(XvfbServer& server, WindowId window);
XReply<std::pair<int, int>> ClientSize(XvfbServer& server, WindowId window);

// The minimum and maximum size the window asks the window manager for.
struct SizeLimits {
  std::pair<int, int> min;
  std::pair<int, int> max;
};
XReply<SizeLimits> GetSizeLimits(XvfbServer& server, WindowId window);

// What a window manager sends when its close button is pressed; the X error
// when it could not be sent.
std::optional<std::string> RequestClose(XvfbServer& server, WindowId window);

}  // namespace vva::harness
