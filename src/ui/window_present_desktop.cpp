/*
 * Presents one area of the window surface, or all of it when null.
 */
#include "ui/window_present.h"

namespace vva {

void WindowPresent::Put(SDL_Window* window, const SDL_Rect* area) {
  if (area != nullptr) {
    SDL_UpdateWindowSurfaceRects(window, area, 1);
  } else {
    SDL_UpdateWindowSurface(window);
  }
}

}  // namespace vva
