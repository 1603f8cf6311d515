#include "x_error_trap.h"

#include <cstdio>

namespace vva::harness {
namespace {

thread_local XErrorTrap* active_trap = nullptr;

}  // namespace

XErrorTrap::XErrorTrap(Display* display)
    : display_(display), previous_handler_(nullptr), outer_(active_trap) {
  // Errors of requests sent before the trap belong to whoever sent them.
  XSync(display_, False);
  previous_handler_ = XSetErrorHandler(&XErrorTrap::Record);
  active_trap = this;
}

XErrorTrap::~XErrorTrap() {
  XSync(display_, False);
  active_trap = outer_;
  XSetErrorHandler(previous_handler_);
}

std::optional<std::string> XErrorTrap::Error() {
  XSync(display_, False);
  return error_;
}

int XErrorTrap::Record(Display* display, XErrorEvent* event) {
  if (active_trap == nullptr || active_trap->error_) return 0;
  char text[128] = {};
  XGetErrorText(display, event->error_code, text, sizeof text);
  char where[96] = {};
  std::snprintf(where, sizeof where, " (request %d on resource 0x%lx)",
                static_cast<int>(event->request_code), event->resourceid);
  active_trap->error_ = std::string(text) + where;
  return 0;
}

}  // namespace vva::harness
