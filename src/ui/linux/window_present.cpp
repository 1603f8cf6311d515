#include "ui/window_present.h"

#include <vector>

#include "ui/linux/wayland_buffers.h"
#include "ui/linux/wayland_session.h"
#include "ui/sdl_handles.h"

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
  // The areas of a present, kept to save an allocation each time.
  std::vector<SDL_Rect> put;
};

WindowPresent::WindowPresent() : kept_(std::make_unique<Kept>()) {}
WindowPresent::~WindowPresent() = default;

SDL_Surface* WindowPresent::Surface(SDL_Window* window) {
  // On X, SDL's window surface is the window's device pixels; on Wayland it
  // is as large as the window in picture pixels and stretched by the
  // compositor.
  if (!OnWayland()) return SDL_GetWindowSurface(window);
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

void WindowPresent::Put(SDL_Window* window, std::span<const SDL_Rect> areas) {
  if (!kept_->buffers || !kept_->painted) {
    SDL_UpdateWindowSurfaceRects(window, areas.data(), static_cast<int>(areas.size()));
    return;
  }
  const SDL_Rect whole{0, 0, kept_->painted->w, kept_->painted->h};
  std::vector<SDL_Rect>& put = kept_->put;
  put.clear();
  for (const SDL_Rect& area : areas) {
    SDL_Rect inside{};
    if (SDL_IntersectRect(&area, &whole, &inside) == SDL_TRUE) put.push_back(inside);
  }
  if (!put.empty()) kept_->buffers->Put(*kept_->painted, put);
}

void WindowPresent::PutWhole(SDL_Window* window) {
  if (!kept_->buffers || !kept_->painted) {
    SDL_UpdateWindowSurface(window);
    return;
  }
  const SDL_Rect whole{0, 0, kept_->painted->w, kept_->painted->h};
  kept_->buffers->Put(*kept_->painted, std::span(&whole, 1));
}

}  // namespace vva
