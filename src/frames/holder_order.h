#pragma once

#include <array>

namespace vva {

// One holder per frame: three lift sets of 18 cam positions.
inline constexpr int kHolderCount = 54;

// The holder numbers of the pack's records, in stored order: 54 down to 14,
// then 12, 11, 13, then 10 down to 1. Not the slot order, so holders are
// always found by number.
inline constexpr std::array<int, kHolderCount> kStoredHolderOrder = [] {
  std::array<int, kHolderCount> order{};
  std::size_t i = 0;
  for (int holder = 54; holder >= 14; --holder) order[i++] = holder;
  for (int holder : {12, 11, 13}) order[i++] = holder;
  for (int holder = 10; holder >= 1; --holder) order[i++] = holder;
  return order;
}();

}  // namespace vva
