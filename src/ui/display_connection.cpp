#include "ui/display_connection.h"

#include <algorithm>
#include <string_view>

#include "ui/platform.h"
#include "ui/sdl_error.h"

namespace vva {
namespace {

constexpr int kAssumedRefreshHz = 60;

// SDL falls back to a display nobody sees when there is none; unless the
// user chose such a driver, that means there is no display to open.
bool OnInvisibleDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  if (VideoDriverChosenByUser()) return false;
  const std::string_view name = driver;
  return name == "offscreen" || name == "dummy";
}

}  // namespace

bool VideoDriverChosenByUser() {
  return SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

std::optional<DisplayConnection> DisplayConnection::Open(std::string& error) {
  // A small window redrawn ten times a second: frames are copied onto a plain
  // shared-memory window surface, which starts at once and costs a fraction
  // of what a GPU context would to set up and to hold.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
  if (!platform::PrepareVideo(error)) return std::nullopt;
  if (!platform::StartVideo()) {
    error = SdlError("cannot open a display");
    SDL_Quit();
    return std::nullopt;
  }
  DisplayConnection connection;
  if (OnInvisibleDisplay()) {
    error = "cannot open a display: no visible video driver";
    return std::nullopt;
  }
  platform::VideoStarted();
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

double DisplayConnection::PixelScale(SDL_Window* window) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  int pixel_width = 0;
  int pixel_height = 0;
  SDL_GetWindowSizeInPixels(window, &pixel_width, &pixel_height);
  return width > 0 && pixel_width > 0 ? static_cast<double>(pixel_width) / width : 1.0;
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
