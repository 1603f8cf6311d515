#pragma once

#include <cstdint>
#include <vector>

#include "model/mechanism.h"

namespace framegen {

inline constexpr int kFrameWidth = 512;
inline constexpr int kFrameHeight = 384;

// Packed 8-bit RGB, row after row.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// The drawing scales that have a committed set of frames: 1 gives kFrameWidth x kFrameHeight,
// 2 the same drawing at twice the size for screens scaled to 200 %.
inline constexpr int kScales[] = {1, 2};

// Draws one frame at `scale` times kFrameWidth x kFrameHeight. Every length the painters use,
// line widths included, is in 1x frame pixels and scales with the picture.
RgbImage PaintFrame(const Mechanism& mechanism, const FrameState& state, int scale = 1);

}  // namespace framegen
