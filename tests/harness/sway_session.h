#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture.h"
#include "launched_program.h"
#include "x_reply.h"

// A private headless sway for one Wayland test: no X server, no XWayland,
// one output of a fixed size at a chosen scale, and input devices of its
// own, since a headless seat has neither a keyboard nor a pointer.
namespace vva::harness {

// A client's window as sway's tree tells it; places in the output's
// logical pixels.
struct SwayWindow {
  int pid = 0;
  std::string app_id;
  std::string title;
  bool floating = false;
  bool focused = false;
  // The client's surface on the output, and the slot sway gives it (the
  // container less its borders and title bar).
  Area surface;
  Area slot;
};

class SwaySession {
 public:
  struct Options {
    int width = 1280;  // the output's mode, in its own pixels
    int height = 1024;
    int scale = 1;
  };

  SwaySession() : SwaySession(Options{}) {}
  explicit SwaySession(const Options& options);
  ~SwaySession();
  SwaySession(const SwaySession&) = delete;
  SwaySession& operator=(const SwaySession&) = delete;

  bool ok() const { return error_.empty(); }
  // Why the session could not be made, with the end of sway's log.
  const std::string& error() const { return error_; }
  int scale() const { return options_.scale; }
  // The compositor's process, for readings of its CPU time.
  int pid() const { return sway_pid_; }
  // The output in logical pixels: its mode divided by the scale.
  int logical_width() const { return options_.width / options_.scale; }
  int logical_height() const { return options_.height / options_.scale; }

  // The environment a client of this session starts with: its Wayland
  // display, and no X display to fall back on.
  LaunchedProgram::Environment ClientEnvironment() const;
  std::unique_ptr<LaunchedProgram> Launch(const std::vector<std::string>& command) const;

  // swaymsg with `arguments`; its output, or why it failed.
  XReply<std::string> Message(const std::vector<std::string>& arguments) const;
  // The window of process `pid` once it is on the output; nothing when none
  // showed within `timeout` or `program` ended first.
  XReply<SwayWindow> FindWindow(LaunchedProgram& program, std::chrono::milliseconds timeout) const;
  XReply<SwayWindow> WindowOf(int pid) const;

  // The output's pixels under `area`, given in logical pixels: scale times
  // as many each way.
  XReply<Capture> CaptureArea(const Area& area) const;

  // Keys, each call through a virtual keyboard of its own: `text` typed
  // character by character as it is, or one key by its keysym name
  // ("Escape"). Start the clients first: once such a keyboard has gone, the
  // seat has no keymap to give a client that starts, and SDL 2.26 crashes
  // at its first keyboard focus without one.
  bool Type(const std::string& text) const;
  bool Key(const std::string& keysym) const;

  // The session's pointer, in the output's logical pixels.
  bool MoveTo(int x, int y);
  bool Click();
  bool DoubleClick();
  // To the output's top-left corner, off any window of a test.
  bool ParkPointer() { return MoveTo(0, 0); }

 private:
  bool Start();
  bool WaitForSockets();
  bool StartKeyboard();
  bool StartPointer();
  bool PointerCommand(const std::string& command);
  std::vector<std::string> ToolEnvironment() const;
  void Fail(const std::string& why);

  Options options_;
  std::string error_;
  std::string runtime_dir_;
  std::string wayland_display_;  // the socket's name in the runtime folder
  std::string ipc_socket_;
  int sway_pid_ = -1;
  int keyboard_pid_ = -1;
  int pointer_pid_ = -1;
  int pointer_in_ = -1;   // the pointer tool's stdin
  int pointer_out_ = -1;  // and its stdout
};

}  // namespace vva::harness
