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

RgbImage PaintFrame(const Mechanism& mechanism, const FrameState& state);

}  // namespace framegen
