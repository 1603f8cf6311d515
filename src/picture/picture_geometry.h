#pragma once

#include <algorithm>

#include "frames/frame_geometry.h"

namespace vva::picture_area {

// The picture area's sunken edge; its interior, where the frame shows
// unscaled, starts at picture pixel (2, 2) of the client area.
inline constexpr int kEdge = 2;
// The window's client area in picture pixels, all of it covered by the
// picture area. The area reaches below the window, so the bottom of its edge
// is never seen.
inline constexpr int kClientWidth = kEdge + kFrameWidth + kEdge;
inline constexpr int kClientHeight = kEdge + kFrameHeight;

// The pointer's units over the picture (xpos, ypos): the frame's width is
// kPointerUnitsAcross of them, and kPixelsPerPointerUnitDown picture pixels
// make one down.
inline constexpr double kPointerUnitsAcross = 14.882798;
inline constexpr double kPixelsPerPointerUnitDown = 25.6;

// Where the client area's top-left corner lies in a window of the given
// size, both in device pixels: centred where a window manager has made the
// window larger than the client area (forced it full screen), at the corner
// otherwise.
struct ClientOrigin {
  int x = 0;
  int y = 0;
};
constexpr ClientOrigin CentredOrigin(int window_width, int window_height, int client_width,
                                     int client_height) {
  return {std::max(0, (window_width - client_width) / 2),
          std::max(0, (window_height - client_height) / 2)};
}

}  // namespace vva::picture_area
