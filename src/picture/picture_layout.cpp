#include "picture/picture_layout.h"

#include <algorithm>
#include <cmath>

namespace vva {

int PictureLayout::ToPicturePixels(int device) const {
  return static_cast<int>(std::floor(device / scale));
}

PictureLayout PictureLayout::At(double screen_scale) {
  // A scale that is not a number, or none, is a screen that said nothing.
  if (!(screen_scale > 1)) return {};
  const double scale = std::min(std::round(screen_scale * 4) / 4, kMaxScale);
  if (scale <= 1) return {};
  PictureLayout layout;
  layout.scale = scale;
  layout.frame = {static_cast<int>(std::lround(kFrameWidth * scale)),
                  static_cast<int>(std::lround(kFrameHeight * scale))};
  layout.edge = static_cast<int>(std::lround(picture_area::kEdge * scale));
  return layout;
}

}  // namespace vva
