#include "x_error_trap.h"

#include <cstdio>

namespace vva::harness {
namespace {

thread_local XErrorTrap* active_trap = nullptr;

}  // namespace

XErrorTrap::XErrorTrap(Display* display)
    : display_(display),
      first_serial_(NextRequest(display)),
      previous_handler_(XSetErrorHandler(&XErrorTrap::Record)),
      outer_(active_trap) {
  active_trap = this;
}

XErrorTrap::~XErrorTrap() {
  active_trap = outer_;
  XSetErrorHandler(previous_handler_);
}

std::optional<std::string> XErrorTrap::Error() {
  // Queries with a reply are answered by now; a request without one (an
  // event sent) may still be on its way.
  if (LastKnownRequestProcessed(display_) < NextRequest(display_) - 1) XSync(display_, False);
  return error_;
}

int XErrorTrap::Record(Display* display, XErrorEvent* event) {
  // An error of a request sent before the trap belongs to whoever sent it.
  if (active_trap == nullptr || active_trap->error_ || event->serial < active_trap->first_serial_) {
    return 0;
  }
  char text[128] = {};
  XGetErrorText(display, event->error_code, text, sizeof text);
  char where[96] = {};
  std::snprintf(where, sizeof where, " (request %d on resource 0x%lx)",
                static_cast<int>(event->request_code), event->resourceid);
  active_trap->error_ = std::string(text) + where;
  return 0;
}

}  // namespace vva::harness
