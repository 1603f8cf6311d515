/*
 * Paints on SDL's own window surface and presents through SDL: the one given rectangle, or the
 * whole surface when it is null; nothing is kept between presents.
 */
#include "ui/window_present.h"

namespace vva {

// SDL's window surface is all there is.
struct WindowPresent::Kept {};

WindowPresent::WindowPresent() = default;
WindowPresent::~WindowPresent() = default;

SDL_Surface* WindowPresent::Surface(SDL_Window* window) {
  return SDL_GetWindowSurface(window);
}

void WindowPresent::Put(SDL_Window* window, const SDL_Rect* area) {
  if (area != nullptr) {
    SDL_UpdateWindowSurfaceRects(window, area, 1);
  } else {
    SDL_UpdateWindowSurface(window);
  }
}

}  // namespace vva
