#include "ui/display_connection.h"

#include <cstdlib>
#include <string_view>

namespace vva {
namespace {

constexpr int kAssumedRefreshHz = 60;

std::string SdlError(const char* what) {
  return std::string(what) + ": " + SDL_GetError();
}

bool DriverChosenByUser() {
  return SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

// Without a display to name, SDL would probe every driver, and some print
// their own complaints; say it once, ourselves.
bool NoDisplayNamed() {
  return !DriverChosenByUser() && SDL_getenv("DISPLAY") == nullptr &&
         SDL_getenv("WAYLAND_DISPLAY") == nullptr;
}

// SDL falls back to a display nobody sees when there is none; unless the
// user chose such a driver, that means there is no display to open.
bool OnInvisibleDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  if (DriverChosenByUser()) return false;
  const std::string_view name = driver;
  return name == "offscreen" || name == "dummy";
}

#ifdef _WIN32

// Windows has one desktop and one video driver, always there; there is no
// display to name and no input method to steer.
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
  if (kDisplayIsNamed && NoDisplayNamed()) {
    error = "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return std::nullopt;
  }
  // Only X is named: do not let SDL go on to probe Wayland, which complains
  // on its own when it is absent.
  if (kDisplayIsNamed && !DriverChosenByUser() && SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  if (!InitVideo()) {
    error = SdlError("cannot open a display");
    SDL_Quit();
    return std::nullopt;
  }
  DisplayConnection connection;
  if (OnInvisibleDisplay()) {
    error = "cannot open a display: no visible video driver";
    return std::nullopt;
  }
  return connection;
}

DisplayConnection::~DisplayConnection() {
  if (open_) SDL_Quit();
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
