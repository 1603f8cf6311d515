#pragma once

#include <compare>
#include <cstddef>

namespace vva {

// The machine's frames: three lift sets of 18 cam positions, each picture
// 512 x 384 pixels.
inline constexpr int kFrameCount = 54;
inline constexpr int kFrameWidth = 512;
inline constexpr int kFrameHeight = 384;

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
