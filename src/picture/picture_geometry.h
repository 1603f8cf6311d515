#pragma once

#include <algorithm>

#include "frames/frame_geometry.h"

namespace vva::picture_area {

// The picture area's sunken edge; its interior, where the frame shows
// unscaled, starts at client (2, 2).
inline constexpr int kEdge = 2;
// The window's client area, all of it covered by the picture area. The area
// reaches below the window, so the bottom of its edge is never seen.
inline constexpr int kClientWidth = kEdge + kFrameWidth + kEdge;
inline constexpr int kClientHeight = kEdge + kFrameHeight;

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
constexpr ClientOrigin CentredOrigin(int window_width, int window_height,
                                     int client_width = kClientWidth,
                                     int client_height = kClientHeight) {
  return {std::max(0, (window_width - client_width) / 2),
          std::max(0, (window_height - client_height) / 2)};
}

}  // namespace vva::picture_area
