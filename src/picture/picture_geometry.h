#pragma once

#include <algorithm>

namespace vva::picture {

// The window's client area, all of it covered by the picture area.
inline constexpr int kClientWidth = 516;
inline constexpr int kClientHeight = 386;
// The picture area's sunken edge; its interior starts at client (2, 2).
inline constexpr int kEdge = 2;
// The picture area reaches below the window, so its bottom edge is never
// seen; its interior is 764 rows tall of which 384 are visible.
inline constexpr int kAreaHeight = 768;
inline constexpr int kInteriorWidth = kClientWidth - 2 * kEdge;
inline constexpr int kInteriorHeight = kAreaHeight - 2 * kEdge;

// The picture area's own pointer units.
inline constexpr double kUnitsAcross = 14.882798;
inline constexpr double kPixelsPerUnitDown = 25.6;

// Where the client area's top-left corner lies in a window of the given
// size: centred where a window manager has made the window larger than the
// client area (forced it full screen), at the corner otherwise.
struct ClientOrigin {
  int x = 0;
  int y = 0;
};
constexpr ClientOrigin CentredOrigin(int window_width, int window_height) {
  return {std::max(0, (window_width - kClientWidth) / 2),
          std::max(0, (window_height - kClientHeight) / 2)};
}

}  // namespace vva::picture
