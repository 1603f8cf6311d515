/*
 * Finds the one rectangle that encloses every rectangle of a changed area by taking their
 * outermost edges.
 */
#include "picture/changed_area.h"

#include <algorithm>

namespace vva {

PixelRect ChangedArea::Bounds() const {
  if (rects.empty()) return {};
  int left = rects.front().x;
  int top = rects.front().y;
  int right = left + rects.front().width;
  int bottom = top + rects.front().height;
  for (const PixelRect& rect : rects) {
    left = std::min(left, rect.x);
    top = std::min(top, rect.y);
    right = std::max(right, rect.x + rect.width);
    bottom = std::max(bottom, rect.y + rect.height);
  }
  // For example, {0, 0, 16, 16} and {32, 16, 16, 32} give {0, 0, 48, 48}.
  return {left, top, right - left, bottom - top};
}

}  // namespace vva
