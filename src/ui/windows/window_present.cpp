/*
 * Hands drawing straight to SDL: frames are painted on the window's own surface, and Put copies
 * just the listed rectangles to the screen while PutWhole copies all of it.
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

void WindowPresent::Put(SDL_Window* window, std::span<const SDL_Rect> areas) {
  SDL_UpdateWindowSurfaceRects(window, areas.data(), static_cast<int>(areas.size()));
}

void WindowPresent::PutWhole(SDL_Window* window) {
  SDL_UpdateWindowSurface(window);
}

}  // namespace vva
