#pragma once

#include <string>

// A private Xvfb server for one test, soak run or measurement, and the
// harness's own connection to it. Nothing here is shared with the program.
namespace vva::harness {

// The screen every harness client works on: room for the window and for
// parking the pointer well away from it.
inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 1024;

// An X window on that server (Xlib's Window, kept out of the headers).
using WindowId = unsigned long;

class XvfbServer {
 public:
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool ok() const { return display_ != nullptr; }
  int pid() const { return pid_; }
  // The display name, ":N", for the programs started on it.
  const std::string& name() const { return name_; }
  void* display() const { return display_; }

 private:
  int pid_ = -1;
  std::string name_;
  void* display_ = nullptr;  // Display*, kept out of this header
};

}  // namespace vva::harness
