#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>
#include <string>

namespace vva {

// The windowing library's video subsystem, opened on the user's display.
// Every choice about which display and driver to use, and every hint the
// library must see before it starts, is made here and, where the systems
// differ, in the platform's own file (ui/platform.h).
class DisplayConnection {
 public:
  // On failure returns nothing with one line in `error`.
  static std::optional<DisplayConnection> Open(std::string& error);

  DisplayConnection(DisplayConnection&& other) noexcept : open_(other.open_) {
    other.open_ = false;
  }
  DisplayConnection& operator=(DisplayConnection&&) = delete;
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;
  ~DisplayConnection();

  // Where a window of this size opens: centred on the first screen, but
  // with its top-left corner on the screen where the screen is smaller.
  static SDL_Point WindowPosition(int width, int height);

  // Device pixels per pixel of `window`'s size as the windowing library
  // counts it and reports the pointer in: on Wayland that pixel is a
  // picture pixel, and this the compositor's scale (device pixels per
  // picture pixel); on X11, Windows and the page the library counts device
  // pixels, and this is 1.
  static double PixelScale(SDL_Window* window);

  // How often the display shows a new picture, from the display `window` is on.
  static std::chrono::nanoseconds RefreshInterval(SDL_Window* window);

 private:
  DisplayConnection() = default;
  bool open_ = true;
};

// Whether the user named the library's video driver (SDL_VIDEODRIVER): then
// the program takes it as it is and makes no choice of its own.
bool VideoDriverChosenByUser();

}  // namespace vva
