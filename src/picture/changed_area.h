#pragma once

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

}  // namespace vva
