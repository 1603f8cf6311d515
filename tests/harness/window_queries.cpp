/*
 * Answers the harness's questions about windows on a private Xvfb server, each under an XErrorTrap
 * so that an X error becomes the error text of an XReply, or the returned optional, instead of
 * reaching the process-wide handler. FindWindow polls the root's children until IsTheWindow
 * accepts one, by _NET_WM_PID or by size, and gives up at the deadline or when the program has
 * ended. The other functions read one window's caption, size or size hints, or send it the close
 * request a window manager would.
 */
#include "window_queries.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <thread>

#include "frames/frame_store.h"
#include "x_error_trap.h"

namespace vva::harness {
namespace {

// Whether top-level window `window` is the one `lookup` means for `pid`;
// false too when it went while it was looked at.
bool IsTheWindow(Display* d, Window window, WindowLookup lookup, int pid) {
  // A window destroyed between these requests raises BadWindow; the trap keeps it from the global
  // handler, and the final check turns it into false.
  XErrorTrap trap(d);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(d, window, &attributes) || attributes.map_state != IsViewable) {
    return false;
  }
  bool matches = false;
  if (lookup == WindowLookup::kFrameSized) {
    matches = attributes.width >= kFrameWidth && attributes.height >= kFrameHeight;
  } else {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &items, &after, &data) == Success &&
        data != nullptr) {
      // Xlib hands back format-32 properties as an array of long whatever the width of long, so
      // the one item is read as a long.
      matches = items == 1 && *reinterpret_cast<long*>(data) == pid;
      XFree(data);
    }
  }
  return matches && !trap.Error();
}

}  // namespace

WindowId FindWindow(XvfbServer& server, WindowLookup lookup, LaunchedProgram& program,
                    std::chrono::milliseconds timeout) {
  Display* d = static_cast<Display*>(server.display());
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // Only direct children of the root are scanned, bottom of the stacking order first, so when
    // several match the lowest one wins.
    XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count);
    WindowId found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
      if (IsTheWindow(d, children[i], lookup, program.pid())) found = children[i];
    }
    if (children != nullptr) XFree(children);
    if (found != 0) return found;
    // The deadline is checked only after a scan, so a zero timeout still looks once.
    if (std::chrono::steady_clock::now() >= end || !program.Running()) return 0;
    // Short, so that start-up can be timed from the window's appearance.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

XReply<std::string> Caption(XvfbServer& server, WindowId window) {
  Display* d = static_cast<Display*>(server.display());
  XErrorTrap trap(d);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::string caption;
  if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(d, "UTF8_STRING", False), &type, &format, &items, &after,
                         &data) == Success &&
      data != nullptr) {
    // An absent property succeeds with no data, which gives an empty caption rather than an error;
    // the 1024 is counted in 32-bit units, so up to 4096 bytes are read.
    caption.assign(reinterpret_cast<char*>(data), items);
    XFree(data);
  }
  if (const auto error = trap.Error()) return {std::nullopt, *error};
  return {caption, {}};
}

XReply<std::pair<int, int>> ClientSize(XvfbServer& server, WindowId window) {
  Display* d = static_cast<Display*>(server.display());
  XErrorTrap trap(d);
  XWindowAttributes attributes{};
  const Status status = XGetWindowAttributes(d, window, &attributes);
  if (const auto error = trap.Error()) return {std::nullopt, *error};
  if (status == 0) return {std::nullopt, "no attributes for the window"};
  return {std::pair{attributes.width, attributes.height}, {}};
}

XReply<SizeLimits> GetSizeLimits(XvfbServer& server, WindowId window) {
  Display* d = static_cast<Display*>(server.display());
  XErrorTrap trap(d);
  XSizeHints hints{};
  long supplied = 0;
  const Status status = XGetWMNormalHints(d, window, &hints, &supplied);
  if (const auto error = trap.Error()) return {std::nullopt, *error};
  // Both flags are required: a window that gives only one of the two limits is reported as giving
  // none.
  if (status == 0 || !(hints.flags & PMinSize) || !(hints.flags & PMaxSize)) {
    return {std::nullopt, "the window gives no minimum and maximum size"};
  }
  return {SizeLimits{{hints.min_width, hints.min_height}, {hints.max_width, hints.max_height}}, {}};
}

std::optional<std::string> RequestClose(XvfbServer& server, WindowId window) {
  Display* d = static_cast<Display*>(server.display());
  XErrorTrap trap(d);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  XSendEvent(d, window, False, NoEventMask, &event);
  // XSendEvent has no reply, so Error() syncs here and a bad window is reported before returning.
  return trap.Error();
}

}  // namespace vva::harness
