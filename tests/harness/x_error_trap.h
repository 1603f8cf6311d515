#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

// Private to the harness: turns the X errors of one query into its result.
namespace vva::harness {

// Catches the X errors of the requests sent while it lives. Xlib reports
// errors to one process-wide handler with no room for context, so the trap
// in force is found through a per-thread pointer; traps nest. Errors are
// told apart by request serial number, so a trap costs no extra round trip
// to the server unless a request it covers is still unanswered.
class XErrorTrap {
 public:
  explicit XErrorTrap(Display* display);
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

  // The first error caught, once the server has answered every request
  // sent so far; nothing when there was none.
  std::optional<std::string> Error();

 private:
  static int Record(Display* display, XErrorEvent* event);

  Display* display_;
  unsigned long first_serial_;
  XErrorHandler previous_handler_;
  XErrorTrap* outer_;
  std::optional<std::string> error_;
};

}  // namespace vva::harness
