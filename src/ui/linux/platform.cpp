// Linux and other Unix desktops: a Wayland compositor or an X server, named
// in the environment. A Wayland session is drawn in natively, at the
// compositor's scale; X (a server of its own, or XWayland) where Wayland
// is not named or will not open. An X display may be far away, slow or
// gone: the opening is bounded.
#include "ui/platform.h"

#include <SDL.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "ui/display_connection.h"
#include "ui/linux/open_watchdog.h"
#include "ui/linux/wayland_session.h"
#include "ui/linux/x11_display.h"

namespace vva::platform {
namespace {

// Long enough for a slow remote link, where opening the display takes a few
// dozen round trips; a display that has not answered by then never will.
constexpr std::chrono::seconds kOpenLimit{10};

// The name of the program's desktop entry (dornavel-vva.desktop).
constexpr const char* kDesktopEntryName = "dornavel-vva";

// A Wayland display name is a socket in XDG_RUNTIME_DIR unless it is a
// path; without that directory the Wayland library can only complain on its
// own line, so such a name counts as none.
bool WaylandDisplayNamed() {
  const char* name = SDL_getenv("WAYLAND_DISPLAY");
  return name != nullptr && (name[0] == '/' || SDL_getenv("XDG_RUNTIME_DIR") != nullptr);
}

bool XDisplayNamed() {
  return SDL_getenv("DISPLAY") != nullptr;
}

// Without a display to name, SDL would probe every driver, and some print
// their own complaints; say it once, ourselves.
bool NoDisplayNamed() {
  return !VideoDriverChosenByUser() && !XDisplayNamed() && !WaylandDisplayNamed();
}

std::string NoDisplayError() {
  return SDL_getenv("WAYLAND_DISPLAY") != nullptr
             ? "cannot open a display: DISPLAY is not set, and WAYLAND_DISPLAY needs "
               "XDG_RUNTIME_DIR"
             : "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
}

std::string DisplayName() {
  const char* name = SDL_getenv(WaylandDisplayNamed() ? "WAYLAND_DISPLAY" : "DISPLAY");
  return name != nullptr ? name : "the display";
}

// SDL connects to the session bus as it starts (for input methods and the
// screen saver, neither of which the viewer uses). Where there is no bus,
// libdbus would autolaunch one through dbus-launch, a daemon that outlives
// the viewer, at a cost in start-up time. A bus that exists, named in the
// environment or at its usual place in XDG_RUNTIME_DIR, is left alone; an
// address of a kind libdbus does not know makes it give up at once. The
// setting stays within this process: the viewer starts no other program.
void KeepTheSessionBusFromBeingLaunched() {
  if (SDL_getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;
  if (const char* runtime_dir = SDL_getenv("XDG_RUNTIME_DIR")) {
    struct stat bus = {};
    if (stat((std::string(runtime_dir) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode)) {
      return;
    }
  }
  SDL_setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

// Sets an environment variable until the end of the scope, then gives the
// user's value back.
class LentVariable {
 public:
  LentVariable(const char* name, const char* value) : name_(name) {
    const char* user = SDL_getenv(name);
    had_ = user != nullptr;
    if (had_) saved_ = user;
    SDL_setenv(name, value, 1);
  }
  ~LentVariable() {
    if (had_) {
      SDL_setenv(name_, saved_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  LentVariable(const LentVariable&) = delete;
  LentVariable& operator=(const LentVariable&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string saved_;
};

}  // namespace

bool PrepareVideo(std::string& error) {
  if (NoDisplayNamed()) {
    error = NoDisplayError();
    return false;
  }
  // Only the drivers of what is named are tried, Wayland's first: SDL on
  // its own would take X before Wayland, and would probe Wayland where it
  // is absent, which complains on its own line.
  if (!VideoDriverChosenByUser()) {
    const char* drivers = "x11";
    if (WaylandDisplayNamed()) drivers = XDisplayNamed() ? "wayland,x11" : "wayland";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
  }
  // The Wayland compositor finds the program's desktop entry, and with it
  // its name and icon, by the window's app id, which SDL takes from here.
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopEntryName, 0);
  KeepTheSessionBusFromBeingLaunched();
  x11::ReportErrorsOnOneLine();
  return true;
}

// The viewer reacts only to a handful of ASCII characters, which every
// keyboard types directly. Opening the X input method in the user's locale
// would load that locale's compose table, about ten milliseconds of start-up
// spent on sequences that can only type characters the viewer ignores; SDL
// opens it under LC_ALL, so the C locale is lent to it for the start. Even
// the C locale's table takes a millisecond to read, so the input method is
// given an empty one. Not so where the Wayland driver comes first: it
// builds its compose table with xkbcommon, which cannot read /dev/null and
// says so on standard error (as the seat's keymap may arrive during the
// start, or later, when the lent value is gone anyway).
bool StartVideo() {
  const OpenWatchdog watchdog(kOpenLimit, "cannot open a display: " + DisplayName() +
                                              " did not answer within " +
                                              std::to_string(kOpenLimit.count()) + " seconds");
  const LentVariable locale("LC_ALL", "C");
  std::optional<LentVariable> compose_table;
  if (!WaylandDisplayNamed()) compose_table.emplace("XCOMPOSEFILE", "/dev/null");
  return SDL_Init(SDL_INIT_VIDEO) == 0;
}

void VideoStarted() {
  // SDL's window surface holds 8 bits a channel and cannot be put on a
  // screen of 10 bits a channel; such screens offer a visual it can use.
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.format == SDL_PIXELFORMAT_UNKNOWN) {
    const std::string visual = x11::DrawableVisualId();
    if (!visual.empty()) SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, visual.c_str());
  }
}

Uint32 WindowFlags() {
  return OnWayland() ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
}

// On Wayland the compositor gives the scale: SDL makes the window's buffer
// that many device pixels to each picture pixel of its size (before the
// window shows, the largest of the outputs' scales). On X the desktop's resource.
double ScreenScale(SDL_Window* window) {
  if (!OnWayland()) return x11::ResourceScale(window);
  return DisplayConnection::PixelScale(window);
}

// SDL tells a Wayland compositor of the fixed size only once the size
// limits change; a limit set to the size as it is makes it do so.
void WindowShown(SDL_Window* window) {
  if (!OnWayland()) return;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  SDL_SetWindowMinimumSize(window, width, height);
}

// SDL tells of a move to another display itself, and on Wayland of a new
// scale as a new size in pixels.
void FollowScreenScale(SDL_Window* /*window*/) {}

// No code outside the event queue calls in.
void WindowPlays(MainWindow& /*window*/) {}

// A desktop program's line on standard error is all it can do: there is no
// system message box to lean on.
void ShowErrorLine(std::string_view /*line*/) {}

void EndProcess(int status) {
  std::exit(status);
}

}  // namespace vva::platform
