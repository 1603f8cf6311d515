#pragma once

#include <vector>

namespace vva {

// A rectangle of frame pixels. Consecutive frames of the machine differ only
// where parts moved, often only round the cam, so only that much of a frame
// needs to go to the screen.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width == 0 || height == 0; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where two frames differ, as a few rectangles that do not overlap, top to
// bottom. The moving parts lie on a diagonal (the cam above on the right,
// the lever's ends below on the left), so one box round them all would hold
// two or three times the pixels that changed; each band of rows gets a
// rectangle of its own instead, and only those go to the screen.
struct ChangedArea {
  std::vector<PixelRect> rects;

  ChangedArea() = default;
  explicit ChangedArea(PixelRect rect) {
    if (!rect.empty()) rects.push_back(rect);
  }
  bool empty() const { return rects.empty(); }
  friend bool operator==(const ChangedArea&, const ChangedArea&) = default;
};

}  // namespace vva
