#include "ui/window_present.h"

#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Puts an area of `pixels`, a picture of `width` x `height` in the canvas's
// byte order, on the page's canvas. The picture is a view of the program's
// memory, not a copy (made anew each time, as that memory moves when it
// grows); the canvas copies the area alone.
// clang-format off
EM_JS(void, PutOnCanvas, (const void* pixels, int width, int height, int x, int y, int w, int h), {
  const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                              width, height);
  Module['canvas'].getContext('2d').putImageData(image, 0, 0, x, y, w, h);
});
// clang-format on

namespace vva {
namespace {

// The canvas takes bytes in the order red, green, blue, alpha: 32-bit
// pixels ABGR8888 on this little-endian machine. (SDL's web surface holds
// XBGR8888, the same but for the alpha, which the conversion sets opaque.)
constexpr Uint32 kCanvasFormat = SDL_PIXELFORMAT_ABGR8888;

}  // namespace

// The copy of the surface in the canvas's byte order, kept between
// presents; the canvas reads it in place.
struct WindowPresent::Kept {
  std::vector<std::uint32_t> canvas_pixels;
};

WindowPresent::WindowPresent() : kept_(std::make_unique<Kept>()) {}
WindowPresent::~WindowPresent() = default;

SDL_Surface* WindowPresent::Surface(SDL_Window* window) {
  return SDL_GetWindowSurface(window);
}

void WindowPresent::Put(SDL_Window* window, std::span<const SDL_Rect> areas) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  kept_->canvas_pixels.resize(static_cast<std::size_t>(surface->w) *
                              static_cast<std::size_t>(surface->h));
  for (const SDL_Rect& area : areas) {
    SDL_Rect put{};
    if (SDL_IntersectRect(&area, &whole, &put) == SDL_FALSE) continue;
    const auto* from = static_cast<const std::uint8_t*>(surface->pixels) +
                       std::ptrdiff_t{put.y} * surface->pitch +
                       std::ptrdiff_t{put.x} * surface->format->BytesPerPixel;
    std::uint32_t* to = kept_->canvas_pixels.data() + std::ptrdiff_t{put.y} * surface->w + put.x;
    SDL_ConvertPixels(put.w, put.h, surface->format->format, from, surface->pitch, kCanvasFormat,
                      to, surface->w * 4);
    PutOnCanvas(kept_->canvas_pixels.data(), surface->w, surface->h, put.x, put.y, put.w, put.h);
  }
}

void WindowPresent::PutWhole(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  Put(window, std::span(&whole, 1));
}

}  // namespace vva
