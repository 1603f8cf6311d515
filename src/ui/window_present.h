#pragma once

#include <SDL.h>

#include <memory>
#include <span>

namespace vva {

// Where the picture is painted, and how an area of it reaches the screen. Where
// the window's own surface holds its device pixels one for one (X11, Windows,
// the page), the picture is painted on it. On X11 and Windows SDL sends the
// area to the display server. In a web page SDL would copy the whole surface to
// the canvas, and set every pixel's alpha in script, on every present; there
// the area alone is converted and put on the canvas. On Wayland SDL's window
// surface is as large as the window in picture pixels, not in device pixels,
// and is stretched by the compositor; there the picture is painted on a surface
// of the window's device pixels, and the area goes to the compositor in buffers
// of shared memory (ui/linux/wayland_buffers.h).
class WindowPresent {
 public:
  WindowPresent();
  ~WindowPresent();
  WindowPresent(const WindowPresent&) = delete;
  WindowPresent& operator=(const WindowPresent&) = delete;

  // The surface to paint on, as large as the window in device pixels;
  // null when there is none (the library's error says why). After a change
  // of the window's size in pixels it is another, blank, surface.
  SDL_Surface* Surface(SDL_Window* window);

  // Puts these areas of the painted surface on the screen, in one present.
  // As with SDL's own present, a present that fails is not retried: the
  // next one sends what has changed since.
  void Put(SDL_Window* window, std::span<const SDL_Rect> areas);
  // The whole window.
  void PutWhole(SDL_Window* window);

 private:
  // What each system's present keeps between presents, defined with it:
  // the page's copy of the surface in the canvas's byte order; on Wayland
  // the painted surface and the compositor's buffers; nothing elsewhere.
  struct Kept;
  std::unique_ptr<Kept> kept_;
};

}  // namespace vva
