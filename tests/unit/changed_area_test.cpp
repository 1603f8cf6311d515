/*
 * Checks that ChangedArea returns the smallest rectangle covering every pixel that differs between
 * two pictures, in either order. Only the first kWidth pixels of each padded row are looked at.
 */
#include "picture/changed_area.h"

#include <gtest/gtest.h>

#include <vector>

namespace vva {
namespace {

constexpr int kWidth = 7;
constexpr int kHeight = 5;
constexpr int kPitch = 9;  // rows padded past the picture, as surfaces may be

struct Change {
  int x, y;
};

TEST(ChangedArea, BoundsEveryDifferingPixelAndNothingMore) {
  struct Case {
    const char* name;
    std::vector<Change> changes;
    PixelRect expected;
  };
  const Case cases[] = {
      {"same pictures", {}, {}},
      {"top-left pixel", {{0, 0}}, {0, 0, 1, 1}},
      {"bottom-right pixel", {{6, 4}}, {6, 4, 1, 1}},
      {"two far corners", {{6, 0}, {0, 4}}, {0, 0, 7, 5}},
      {"a block in the middle", {{2, 1}, {4, 3}, {3, 2}}, {2, 1, 3, 3}},
      {"one column", {{5, 1}, {5, 2}}, {5, 1, 1, 2}},
      {"one row, gap between", {{1, 3}, {5, 3}}, {1, 3, 5, 1}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> a(kPitch * kHeight, 0xFF102030u);
    std::vector<std::uint32_t> b = a;
    // Padding beyond the width differs too and must not count.
    for (int y = 0; y < kHeight; ++y) b[static_cast<std::size_t>(y * kPitch + kWidth)] = 1;
    for (const Change& change : c.changes) {
      // Each change flips one bit of one pixel. Expected rects are x, y, width, height, so pixels
      // 1 and 5 of row 3 give width 5 − 1 + 1 = 5.
      b[static_cast<std::size_t>(change.y * kPitch + change.x)] ^= 0x00000100u;
    }
    EXPECT_EQ(ChangedArea(a.data(), b.data(), kWidth, kHeight, kPitch), c.expected) << c.name;
    EXPECT_EQ(ChangedArea(b.data(), a.data(), kWidth, kHeight, kPitch), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace vva
