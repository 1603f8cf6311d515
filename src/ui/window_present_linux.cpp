#include "ui/platform.h"
#include "ui/sdl_handles.h"
#include "ui/wayland_buffers.h"
#include "ui/window_present.h"

namespace vva {
namespace {

// 8 bits a channel in the byte order of SDL's own window surfaces, which
// the picture's painting is written for, and of Wayland's XRGB8888.
constexpr Uint32 kPaintFormat = SDL_PIXELFORMAT_RGB888;

}  // namespace

// Used on Wayland only.
struct WindowPresent::Kept {
  sdl::SurfacePtr painted;
  std::unique_ptr<WaylandBuffers> buffers;
};

WindowPresent::WindowPresent() : kept_(std::make_unique<Kept>()) {}
WindowPresent::~WindowPresent() = default;

SDL_Surface* WindowPresent::Surface(SDL_Window* window) {
  if (platform::WindowSurfaceHoldsPixels(window)) return SDL_GetWindowSurface(window);
  if (!kept_->buffers) kept_->buffers = WaylandBuffers::For(window);
  if (!kept_->buffers) return nullptr;
  int width = 0;
  int height = 0;
  SDL_GetWindowSizeInPixels(window, &width, &height);
  if (!kept_->painted || kept_->painted->w != width || kept_->painted->h != height) {
    kept_->painted.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPaintFormat));
  }
  return kept_->painted.get();
}

void WindowPresent::Put(SDL_Window* window, const SDL_Rect* area) {
  if (kept_->buffers && kept_->painted) {
    const SDL_Rect whole{0, 0, kept_->painted->w, kept_->painted->h};
    SDL_Rect put{};
    if (SDL_IntersectRect(area != nullptr ? area : &whole, &whole, &put) == SDL_TRUE) {
      kept_->buffers->Put(*kept_->painted, put);
    }
  } else if (area != nullptr) {
    SDL_UpdateWindowSurfaceRects(window, area, 1);
  } else {
    SDL_UpdateWindowSurface(window);
  }
}

}  // namespace vva
