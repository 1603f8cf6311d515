/*
 * Owning pointers for an SDL window or surface that destroy or free it through SDL when the
 * pointer lets go.
 */
#pragma once

#include <SDL.h>

#include <memory>

namespace vva::sdl {

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace vva::sdl
