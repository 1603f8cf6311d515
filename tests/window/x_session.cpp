/*
 * Runs the window tests' X session. XvfbServer starts a private Xvfb, learns its display number
 * through a pipe and opens one Xlib connection that every WindowProbe on it shares. Viewer forks
 * the program under test with DISPLAY pointed at that server and keeps the child's stderr on a
 * pipe. WindowProbe finds the child's top-level window by _NET_WM_PID, reads its properties and
 * pixels over the shared connection, and drives input by running xdotool through the shell. The
 * server must outlive its probes, which hold a reference to it and use its Display.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace vva::xtest {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Recovers the Display* that the header keeps as void*.
Display* Dpy(void* d) {
  return static_cast<Display*>(d);
}

// Returns the exit code, or 128 plus the signal number when the child was killed (SIGKILL gives
// 137). Returns nothing when waitpid returns anything but pid, as with a child still running under
// WNOHANG or one already reaped.
std::optional<int> Reap(int pid, bool block) {
  int status = 0;
  const int r = waitpid(pid, &status, block ? 0 : WNOHANG);
  if (r != pid) return std::nullopt;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

}  // namespace

// Any failure here (pipe, no display number in time, XOpenDisplay) leaves display_ null, which
// ok() reports.
XvfbServer::XvfbServer(const std::string& screen) {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  // In the child, Xvfb is told to write its chosen display number and a newline to fd 3, so the
  // pipe's write end is put there; stdout and stderr go to /dev/null.
  if (pid_ == 0) {
    dup2(fds[1], 3);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    // Reached only when execlp fails; _exit skips the atexit handlers and stdio flushing copied
    // from the parent.
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  // Reads one byte at a time up to the newline, waiting up to 10 s for each; for example "99\n"
  // gives the name ":99".
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) return;
  name_ = ":" + number;
  display_ = XOpenDisplay(name_.c_str());
  // Windows come and go while they are inspected (a program starting or
  // ending); a query on one that just went is not a reason to stop.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

// Closes the connection before stopping the server, then waits so Xvfb is not left a zombie.
XvfbServer::~XvfbServer() {
  if (display_ != nullptr) XCloseDisplay(Dpy(display_));
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    Reap(pid_, true);
  }
}

Viewer::Viewer(const std::string& display_name) : Viewer(display_name, {VVA_VIEWER_PATH}) {}

// argv points into the strings of `command`, which the forked child still holds unchanged up to
// execvp.
Viewer::Viewer(const std::string& display_name, const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    // The child's stderr feeds the pipe that Stderr() drains; stdout is inherited.
    dup2(fds[1], 2);
    close(fds[0]);
    if (display_name.empty()) {
      unsetenv("DISPLAY");
    } else {
      setenv("DISPLAY", display_name.c_str(), 1);
    }
    // Without these the child could pick a Wayland display or a forced SDL video driver instead of
    // the X server named in DISPLAY.
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  stderr_fd_ = fds[0];
}

Viewer::~Viewer() {
  // Killed only while no status is recorded, because once a child is reaped its pid may belong to
  // another process.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    Reap(pid_, true);
  }
  if (stderr_fd_ >= 0) close(stderr_fd_);
}

// Polls every 10 ms until exit or the deadline; a zero timeout checks once. The status is cached
// because a reaped child cannot be waited on again, so later calls return it at once.
std::optional<int> Viewer::WaitForExit(std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  while (!status_) {
    status_ = Reap(pid_, false);
    if (status_ || Clock::now() >= end) break;
    std::this_thread::sleep_for(10ms);
  }
  return status_;
}

bool Viewer::Running() {
  // One check without waiting, which also records the status if the child has ended.
  return !WaitForExit(0ms).has_value();
}

// Returns only what is already in the pipe, 256 bytes per read, without waiting; at end of file
// read returns 0 and the loop ends.
std::string Viewer::Stderr() {
  std::string text;
  char buffer[256];
  pollfd p{stderr_fd_, POLLIN, 0};
  while (poll(&p, 1, 0) > 0) {
    const ssize_t n = read(stderr_fd_, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// The result is std::system's raw wait status, not the command's exit code.
int Run(const std::string& command) {
  return std::system(command.c_str());
}

// xdotool_ is a shell prefix: the DISPLAY assignment applies to that one xdotool command only.
WindowProbe::WindowProbe(XvfbServer& server, int pid)
    : server_(server), pid_(pid), xdotool_("DISPLAY=" + server.name() + " xdotool ") {}

// Each round scans only the root's direct children and takes the first whose _NET_WM_PID (one
// 32-bit item, which Xlib hands back as a long) equals pid_ and whose map state is IsViewable.
// Both lists are freed every round. A zero timeout returns 0 without looking.
unsigned long WindowProbe::FindWindow(std::chrono::milliseconds timeout) {
  Display* d = Dpy(server_.display());
  const Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
  const auto end = Clock::now() + timeout;
  while (Clock::now() < end) {
    Window root_return = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(d, DefaultRootWindow(d), &root_return, &parent, &children, &count);
    unsigned long found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
      Atom type = 0;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(d, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                             &items, &after, &data) == Success &&
          data != nullptr) {
        XWindowAttributes attributes;
        const long window_pid = *reinterpret_cast<long*>(data);
        if (window_pid == pid_ && XGetWindowAttributes(d, children[i], &attributes) &&
            attributes.map_state == IsViewable) {
          found = children[i];
        }
        XFree(data);
      }
    }
    if (children != nullptr) XFree(children);
    if (found != 0) return found;
    // Short, so that start-up can be timed from the window's appearance.
    std::this_thread::sleep_for(2ms);
  }
  return 0;
}

// Asks for at most 1024 32-bit units, that is 4096 bytes. With 8-bit data, items counts bytes, so
// a longer caption comes back cut.
std::string WindowProbe::Caption(unsigned long window) {
  Display* d = Dpy(server_.display());
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::string caption;
  if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(d, "UTF8_STRING", False), &type, &format, &items, &after,
                         &data) == Success &&
      data != nullptr) {
    caption.assign(reinterpret_cast<char*>(data), items);
    XFree(data);
  }
  return caption;
}

std::pair<int, int> WindowProbe::Size(unsigned long window) {
  XWindowAttributes attributes{};
  // On failure the attributes stay zeroed, so a window that has gone measures 0 x 0; the error
  // handler keeps Xlib from stopping the program.
  XGetWindowAttributes(Dpy(server_.display()), window, &attributes);
  return {attributes.width, attributes.height};
}

std::optional<std::pair<std::pair<int, int>, std::pair<int, int>>> WindowProbe::SizeHints(
    unsigned long window) {
  XSizeHints hints{};
  long supplied = 0;
  if (!XGetWMNormalHints(Dpy(server_.display()), window, &hints, &supplied)) return std::nullopt;
  // Both limits must be set; either one alone gives nothing.
  if (!(hints.flags & PMinSize) || !(hints.flags & PMaxSize)) return std::nullopt;
  return std::pair{std::pair{hints.min_width, hints.min_height},
                   std::pair{hints.max_width, hints.max_height}};
}

Shot WindowProbe::Capture(unsigned long window) {
  const auto [width, height] = Size(window);
  return CaptureArea(window, 0, 0, width, height);
}

// Inside the loops, x and y are image coordinates and shadow the window offsets passed in. Pixels
// are stored row after row, matching Shot::At.
Shot WindowProbe::CaptureArea(unsigned long window, int x, int y, int width, int height) {
  Display* d = Dpy(server_.display());
  Shot shot;
  XImage* image = XGetImage(d, window, x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  // A failed read, such as on a window that has gone, returns a 0 x 0 shot.
  if (image == nullptr) return shot;
  shot.width = width;
  shot.height = height;
  shot.pixels.reserve(static_cast<std::size_t>(width) * height);
  // 32-bit little-endian images are read as words straight from each row; any other layout goes
  // through XGetPixel.
  const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        image->data + std::ptrdiff_t{y} * image->bytes_per_line);
    for (int x = 0; x < width; ++x) {
      const unsigned long p = direct ? row[x] : XGetPixel(image, x, y);
      // Each mask keeps one channel and the fixed shift moves it down. With masks 0xff0000, 0xff00
      // and 0xff, p = 0x336699 gives 0x33, 0x66 and 0x99.
      shot.pixels.push_back({static_cast<std::uint8_t>((p & image->red_mask) >> 16),
                             static_cast<std::uint8_t>((p & image->green_mask) >> 8),
                             static_cast<std::uint8_t>(p & image->blue_mask)});
    }
  }
  XDestroyImage(image);
  return shot;
}

void WindowProbe::RequestClose(unsigned long window) {
  Display* d = Dpy(server_.display());
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window. XFlush sends it
  // now rather than with the next request.
  XSendEvent(d, window, False, NoEventMask, &event);
  XFlush(d);
}

void WindowProbe::Focus(unsigned long window) {
  // --sync returns once the window has the focus.
  Run(xdotool_ + "windowfocus --sync " + std::to_string(window));
}

void WindowProbe::Type(const std::string& keys) {
  // Single characters, quoted for the shell; the tests pass only key words.
  Run(xdotool_ + "type --delay 40 '" + keys + "'");
}

void WindowProbe::Key(const std::string& keysym) {
  Run(xdotool_ + "key " + keysym);
}

// x and y are relative to the window's top-left corner.
void WindowProbe::MoveTo(unsigned long window, int x, int y) {
  Run(xdotool_ + "mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
      std::to_string(y));
}

void WindowProbe::Click() {
  Run(xdotool_ + "click 1");
}

void WindowProbe::DoubleClick() {
  // Button 1 twice, 80 ms apart.
  Run(xdotool_ + "click --repeat 2 --delay 80 1");
}

void WindowProbe::ParkPointer() {
  // "--sync" waits for the pointer to move, which it never does when it is
  // already parked: step next to the spot first.
  Run(xdotool_ + "mousemove 1199 999");
  Run(xdotool_ + "mousemove --sync 1200 1000");
}

}  // namespace vva::xtest
