#pragma once

#include <cstdint>

namespace vva {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width == 0 || height == 0; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The smallest rectangle holding every pixel in which two 32-bit pictures of
// the same size differ; empty when they are the same. Consecutive frames of
// the machine differ only where parts moved, often only round the cam, so
// only that much needs to go to the screen.
PixelRect ChangedArea(const std::uint32_t* a, const std::uint32_t* b, int width, int height,
                      int pitch_pixels);

}  // namespace vva
