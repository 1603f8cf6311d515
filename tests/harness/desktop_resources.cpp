/*
 * Publishes the given text as the root window's resource database, replacing any earlier text, and
 * reports whether X raised an error while doing so.
 */
#include "desktop_resources.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "x_error_trap.h"

namespace vva::harness {

bool PublishResources(XvfbServer& server, const std::string& text) {
  auto* display = static_cast<Display*>(server.display());
  if (display == nullptr) return false;
  XErrorTrap trap(display);
  // Format 8 passes the string's bytes as they are, with its size as the element count.
  XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int>(text.size()));
  return !trap.Error();
}

}  // namespace vva::harness
