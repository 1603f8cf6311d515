#include "ui/picture_area.h"

#include <array>

#include "frames/frame_store.h"
#include "picture/picture_geometry.h"

namespace vva {
namespace {

using namespace picture;

struct Colour {
  Uint8 r, g, b;
};

// The classic sunken edge: shadow above and left, light below and right,
// outer ring first. The area reaches below the window, so the bottom of the
// edge is never painted.
struct EdgeLine {
  SDL_Rect rect;
  Colour colour;
};

constexpr Colour kFace{240, 240, 240};
constexpr Colour kShadow{160, 160, 160};
constexpr Colour kDarkShadow{105, 105, 105};
constexpr Colour kHighlight{255, 255, 255};
constexpr Colour kLight{227, 227, 227};

constexpr std::array<EdgeLine, 6> kEdgeLines{{
    {{0, 0, kClientWidth - 1, 1}, kShadow},                 // outer top
    {{0, 0, 1, kClientHeight}, kShadow},                    // outer left
    {{kClientWidth - 1, 0, 1, kClientHeight}, kHighlight},  // outer right
    {{1, 1, kClientWidth - 3, 1}, kDarkShadow},             // inner top
    {{1, 1, 1, kClientHeight - 1}, kDarkShadow},            // inner left
    {{kClientWidth - 2, 1, 1, kClientHeight - 1}, kLight},  // inner right
}};

void Fill(SDL_Surface* target, const SDL_Rect& rect, Colour c) {
  SDL_FillRect(target, &rect, SDL_MapRGB(target->format, c.r, c.g, c.b));
}

ClientOrigin OriginIn(const SDL_Surface* target) {
  return CentredOrigin(target->w, target->h);
}

}  // namespace

void PaintPictureArea(SDL_Surface* target, SDL_Surface* frame) {
  const ClientOrigin at = OriginIn(target);
  if (target->w > kClientWidth || target->h > kClientHeight) {
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  }
  if (frame != nullptr) {
    PaintFrameArea(target, frame, {0, 0, kFrameWidth, kFrameHeight});
  } else {
    Fill(target, {at.x + kEdge, at.y + kEdge, kFrameWidth, kFrameHeight}, kFace);
  }
  for (const EdgeLine& line : kEdgeLines) {
    const SDL_Rect rect{at.x + line.rect.x, at.y + line.rect.y, line.rect.w, line.rect.h};
    Fill(target, rect, line.colour);
  }
}

SDL_Rect PaintFrameArea(SDL_Surface* target, SDL_Surface* frame, const PixelRect& area) {
  const ClientOrigin at = OriginIn(target);
  SDL_Rect from{area.x, area.y, area.width, area.height};
  SDL_Rect to{at.x + kEdge + area.x, at.y + kEdge + area.y, area.width, area.height};
  SDL_BlitSurface(frame, &from, target, &to);
  return to;
}

}  // namespace vva
