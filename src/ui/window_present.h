#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace vva {

// Puts an area of the window's surface on the screen. On the desktop SDL
// sends it to the display server. In a web page SDL would copy the whole
// surface to the canvas, and set every pixel's alpha in script, on every
// present; there the area alone is converted and put on the canvas.
class WindowPresent {
 public:
  // A null area is the whole window. As with SDL's own present, a present
  // that fails is not retried: the next one sends what has changed since.
  void Put(SDL_Window* window, const SDL_Rect* area);

 private:
  // The web page's copy of the surface in the canvas's byte order, kept
  // between presents; the canvas reads it in place. Unused on the desktop.
  std::vector<std::uint32_t> canvas_pixels_;
};

}  // namespace vva
