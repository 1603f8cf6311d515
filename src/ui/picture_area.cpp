#include "ui/picture_area.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "frames/frame_geometry.h"
#include "picture/picture_geometry.h"

namespace vva {
namespace {

using namespace picture_area;

struct Colour {
  Uint8 r, g, b;
};

// The classic sunken edge: shadow above and left, light below and right,
// outer ring first, each ring half the edge's width. The area reaches below
// the window, so the bottom of the edge is never painted.
struct EdgeLine {
  SDL_Rect rect;
  Colour colour;
};

constexpr Colour kFace{240, 240, 240};
constexpr Colour kShadow{160, 160, 160};
constexpr Colour kDarkShadow{105, 105, 105};
constexpr Colour kHighlight{255, 255, 255};
constexpr Colour kLight{227, 227, 227};

std::array<EdgeLine, 6> EdgeLines(const PictureLayout& layout) {
  const int width = layout.client_width();
  const int height = layout.client_height();
  const int outer = layout.edge / 2;
  const int inner = layout.edge - outer;
  return {{
      {{0, 0, width - outer, outer}, kShadow},                          // outer top
      {{0, 0, outer, height}, kShadow},                                 // outer left
      {{width - outer, 0, outer, height}, kHighlight},                  // outer right
      {{outer, outer, width - 2 * outer - inner, inner}, kDarkShadow},  // inner top
      {{outer, outer, inner, height - outer}, kDarkShadow},             // inner left
      {{width - outer - inner, outer, inner, height - outer}, kLight},  // inner right
  }};
}

void Fill(SDL_Surface* target, const SDL_Rect& rect, Colour c) {
  SDL_FillRect(target, &rect, SDL_MapRGB(target->format, c.r, c.g, c.b));
}

ClientOrigin OriginIn(const SDL_Surface* target, const PictureLayout& layout) {
  return CentredOrigin(target->w, target->h, layout.client_width(), layout.client_height());
}

}  // namespace

void PaintPictureArea(SDL_Surface* target, const PictureLayout& layout, const TiledFrame* frame) {
  const ClientOrigin at = OriginIn(target, layout);
  if (target->w > layout.client_width() || target->h > layout.client_height()) {
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  }
  if (frame != nullptr) {
    PaintFrameArea(target, layout, *frame, {0, 0, frame->size().width, frame->size().height});
  } else {
    Fill(target, {at.x + layout.edge, at.y + layout.edge, layout.frame.width, layout.frame.height},
         kFace);
  }
  for (const EdgeLine& line : EdgeLines(layout)) {
    const SDL_Rect rect{at.x + line.rect.x, at.y + line.rect.y, line.rect.w, line.rect.h};
    Fill(target, rect, line.colour);
  }
}

SDL_Rect PaintFrameArea(SDL_Surface* target, const PictureLayout& layout, const TiledFrame& frame,
                        const PixelRect& area) {
  const ClientOrigin at = OriginIn(target, layout);
  const int edge = layout.edge;
  const int first_column = area.x / kTileSize;
  const int first_row = area.y / kTileSize;
  const int end_column = std::min(frame.columns, (area.x + area.width + kTileSize - 1) / kTileSize);
  const int end_row = std::min(frame.rows, (area.y + area.height + kTileSize - 1) / kTileSize);
  const int bytes_per_pixel = target->format->BytesPerPixel;
  auto* to = static_cast<std::uint8_t*>(target->pixels);
  for (int row = first_row; row < end_row; ++row) {
    for (int column = first_column; column < end_column; ++column) {
      const int x = at.x + edge + column * kTileSize;
      const int y = at.y + edge + row * kTileSize;
      // Tiles are written straight into the surface's pixels, so whatever
      // would fall outside a surface smaller than asked for is left out.
      const int width = std::min(kTileSize, target->w - x);
      const int height = std::min(kTileSize, target->h - y);
      if (x < 0 || y < 0 || width <= 0 || height <= 0) continue;
      // The same format on both sides, the usual case, is a plain copy of
      // rows; a screen of another depth gets the tile converted.
      SDL_ConvertPixels(
          width, height, SDL_PIXELFORMAT_RGB888, frame.Tile(column, row), kTileSize * 4,
          target->format->format,
          to + std::ptrdiff_t{y} * target->pitch + std::ptrdiff_t{x} * bytes_per_pixel,
          target->pitch);
    }
  }
  return {at.x + edge + first_column * kTileSize, at.y + edge + first_row * kTileSize,
          (end_column - first_column) * kTileSize, (end_row - first_row) * kTileSize};
}

}  // namespace vva
