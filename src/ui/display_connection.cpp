#include "ui/display_connection.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#if defined(VVA_X11)
#include <sys/stat.h>

#include "ui/open_watchdog.h"
#include "ui/x11_display.h"
#endif

namespace vva {
namespace {

constexpr int kAssumedRefreshHz = 60;

std::string SdlError(const char* what) {
  return std::string(what) + ": " + SDL_GetError();
}

bool DriverChosenByUser() {
  return SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

// A Wayland display name is a socket in XDG_RUNTIME_DIR unless it is a
// path; without that directory the Wayland library can only complain on its
// own line, so such a name counts as none.
bool WaylandDisplayNamed() {
  const char* name = SDL_getenv("WAYLAND_DISPLAY");
  return name != nullptr && (name[0] == '/' || SDL_getenv("XDG_RUNTIME_DIR") != nullptr);
}

// Without a display to name, SDL would probe every driver, and some print
// their own complaints; say it once, ourselves.
bool NoDisplayNamed() {
  return !DriverChosenByUser() && SDL_getenv("DISPLAY") == nullptr && !WaylandDisplayNamed();
}

std::string NoDisplayError() {
  return SDL_getenv("WAYLAND_DISPLAY") != nullptr
             ? "cannot open a display: DISPLAY is not set, and WAYLAND_DISPLAY needs "
               "XDG_RUNTIME_DIR"
             : "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
}

#if defined(VVA_X11)
// Long enough for a slow remote link, where opening the display takes a few
// dozen round trips; a display that has not answered by then never will.
constexpr std::chrono::seconds kOpenLimit{10};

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
#endif

// SDL falls back to a display nobody sees when there is none; unless the
// user chose such a driver, that means there is no display to open.
bool OnInvisibleDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  if (DriverChosenByUser()) return false;
  const std::string_view name = driver;
  return name == "offscreen" || name == "dummy";
}

#if defined(_WIN32) || defined(__EMSCRIPTEN__)

// Windows has one desktop and one video driver, always there, and so has a
// web page (its canvas); there is no display to name and no input method to
// steer.
constexpr bool kDisplayIsNamed = false;

bool InitVideo() {
  return SDL_Init(SDL_INIT_VIDEO) == 0;
}

#else

constexpr bool kDisplayIsNamed = true;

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

// The viewer reacts only to a handful of ASCII characters, which every
// keyboard types directly. Opening the X input method in the user's locale
// would load that locale's compose table, about ten milliseconds of start-up
// spent on sequences that can only type characters the viewer ignores; SDL
// opens it under LC_ALL, so the C locale is lent to it for the start. Even
// the C locale's table takes a millisecond to read, so the input method is
// given an empty one.
bool InitVideo() {
  const LentVariable locale("LC_ALL", "C");
  const LentVariable compose_table("XCOMPOSEFILE", "/dev/null");
  return SDL_Init(SDL_INIT_VIDEO) == 0;
}

#endif

}  // namespace

std::optional<DisplayConnection> DisplayConnection::Open(std::string& error) {
  // A small window redrawn ten times a second: frames are copied onto a plain
  // shared-memory window surface, which starts at once and costs a fraction
  // of what a GPU context would to set up and to hold.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // On a scaled Windows desktop the system enlarges the window as a whole,
  // so it keeps its size in logical units and its pointer coordinates; the
  // frames have no finer pixels to show anyway.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "unaware");
  // SDL would turn SIGINT and SIGTERM into a quit event, which nobody reads
  // while the thread waits inside Xlib (a display that never answers, an X
  // server that is stopped). Left to the system, SIGINT, SIGTERM and SIGHUP
  // end the viewer at once in every state, with the status a shell expects
  // of a program ended by that signal; a signal ignored by whoever started
  // the viewer (nohup) stays ignored. Nothing needs tidying on the way out:
  // the viewer writes nothing, and the X server frees what it held.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The animation loops for as long as the window is open and is left open
  // the way a picture is, not watched to an end like a film: the screen
  // saver and the screen lock keep their timing, as with an image viewer.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (kDisplayIsNamed && NoDisplayNamed()) {
    error = NoDisplayError();
    return std::nullopt;
  }
  // Only X is named: do not let SDL go on to probe Wayland, which complains
  // on its own when it is absent.
  if (kDisplayIsNamed && !DriverChosenByUser() && !WaylandDisplayNamed()) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
#if defined(VVA_X11)
  KeepTheSessionBusFromBeingLaunched();
  x11::ReportErrorsOnOneLine();
#endif
  bool opened = false;
  {
#if defined(VVA_X11)
    const OpenWatchdog watchdog(kOpenLimit, "cannot open a display: " + DisplayName() +
                                                " did not answer within " +
                                                std::to_string(kOpenLimit.count()) + " seconds");
#endif
    opened = InitVideo();
  }
  if (!opened) {
    error = SdlError("cannot open a display");
    SDL_Quit();
    return std::nullopt;
  }
  DisplayConnection connection;
  if (OnInvisibleDisplay()) {
    error = "cannot open a display: no visible video driver";
    return std::nullopt;
  }
#if defined(VVA_X11)
  // SDL's window surface holds 8 bits a channel and cannot be put on a
  // screen of 10 bits a channel; such screens offer a visual it can use.
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.format == SDL_PIXELFORMAT_UNKNOWN) {
    const std::string visual = x11::DrawableVisualId();
    if (!visual.empty()) SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, visual.c_str());
  }
#endif
  return connection;
}

DisplayConnection::~DisplayConnection() {
  if (open_) SDL_Quit();
}

SDL_Point DisplayConnection::WindowPosition(int width, int height) {
  // Without a window manager the window stays where it is put, and SDL's
  // own centring would put a corner off a small screen.
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED)};
  }
  return {usable.x + std::max(0, (usable.w - width) / 2),
          usable.y + std::max(0, (usable.h - height) / 2)};
}

std::chrono::nanoseconds DisplayConnection::RefreshInterval(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  const int hz =
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
          ? mode.refresh_rate
          : kAssumedRefreshHz;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::duration<double>(1.0 / hz));
}

}  // namespace vva
