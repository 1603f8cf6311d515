#include "ui/picture_area.h"

#include <array>

#include "frames/frame_store.h"
#include "input/picture_geometry.h"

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

void SetColour(SDL_Renderer* renderer, Colour c) {
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, SDL_ALPHA_OPAQUE);
}

}  // namespace

void PaintPictureArea(SDL_Renderer* renderer, SDL_Texture* frame) {
  const SDL_Rect interior{kEdge, kEdge, kFrameWidth, kFrameHeight};
  if (frame != nullptr) {
    SDL_RenderCopy(renderer, frame, nullptr, &interior);
  } else {
    SetColour(renderer, kFace);
    SDL_RenderFillRect(renderer, &interior);
  }
  for (const EdgeLine& line : kEdgeLines) {
    SetColour(renderer, line.colour);
    SDL_RenderFillRect(renderer, &line.rect);
  }
}

}  // namespace vva
