#include "picture/changed_area.h"

#include <algorithm>
#include <cstring>

namespace vva {

PixelRect ChangedArea(const std::uint32_t* a, const std::uint32_t* b, int width, int height,
                      int pitch_pixels) {
  const auto row = [&](const std::uint32_t* p, int y) {
    return p + std::ptrdiff_t{y} * pitch_pixels;
  };
  const std::size_t row_bytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
  int top = 0;
  while (top < height && std::memcmp(row(a, top), row(b, top), row_bytes) == 0) ++top;
  if (top == height) return {};
  int bottom = height - 1;
  while (std::memcmp(row(a, bottom), row(b, bottom), row_bytes) == 0) --bottom;
  int left = width;
  int right = -1;
  for (int y = top; y <= bottom; ++y) {
    const std::uint32_t* pa = row(a, y);
    const std::uint32_t* pb = row(b, y);
    int x = 0;
    while (x < left && pa[x] == pb[x]) ++x;
    left = std::min(left, x);
    int r = width - 1;
    while (r > right && pa[r] == pb[r]) --r;
    right = std::max(right, r);
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace vva
