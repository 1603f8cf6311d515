#pragma once

#include <array>

#include "frames/frame_geometry.h"

namespace vva {

// The pack numbers its records as picture holders, 1..54: holder h holds
// the frame of slot h - 1. These two are the only conversions between them.
constexpr int HolderOf(FrameSlot slot) {
  return slot.index + 1;
}
constexpr FrameSlot SlotOfHolder(int holder) {
  return FrameSlot{holder - 1};
}

// The holder numbers of the pack's records, in stored order: 54 down to 14,
// then 12, 11, 13, then 10 down to 1. Not the slot order, so records are
// always found by holder number.
inline constexpr std::array<int, kFrameCount> kStoredHolderOrder = [] {
  std::array<int, kFrameCount> order{};
  std::size_t i = 0;
  for (int holder = 54; holder >= 14; --holder) order[i++] = holder;
  for (int holder : {12, 11, 13}) order[i++] = holder;
  for (int holder = 10; holder >= 1; --holder) order[i++] = holder;
  return order;
}();

}  // namespace vva
