#pragma once

#include <compare>
#include <cstddef>

namespace vva {

// The machine's frames: three lift sets of 18 cam positions, each picture
// 512 x 384 pixels.
inline constexpr int kFrameCount = 54;
inline constexpr int kFrameWidth = 512;
inline constexpr int kFrameHeight = 384;

// A picture's size in pixels. The frames are also carried as the 2x frames,
// drawn at twice their size, for screens with more pixels to the inch.
struct FrameSize {
  int width = kFrameWidth;
  int height = kFrameHeight;
  friend constexpr bool operator==(const FrameSize&, const FrameSize&) = default;
};
inline constexpr FrameSize kFrameSize2x{2 * kFrameWidth, 2 * kFrameHeight};

// Which frame: lift set x 18 + cam position, 0..53. Everything outside the
// frame store names a frame by its slot; how the store numbers and orders
// its records is its own affair.
struct FrameSlot {
  int index = 0;

  // For arrays that hold something per frame.
  constexpr std::size_t at() const { return static_cast<std::size_t>(index); }
  friend constexpr auto operator<=>(const FrameSlot&, const FrameSlot&) = default;
};

}  // namespace vva
