#pragma once

#include <cstdint>
#include <vector>

#include "x_reply.h"
#include "xvfb_server.h"

// Captures: pixels read back from X, exactly as the window holds them.
namespace vva::harness {

struct Rgb {
  std::uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Point {
  int x = 0;
  int y = 0;
};

struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct Capture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  Rgb At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  bool Holds(const Area& area) const {
    return area.x >= 0 && area.y >= 0 && area.x + area.width <= width &&
           area.y + area.height <= height;
  }
};

// The whole client area of `window`.
XReply<Capture> CaptureWindow(XvfbServer& server, WindowId window);
// A part of it only: far quicker, and it keeps the server free.
XReply<Capture> CaptureArea(XvfbServer& server, WindowId window, const Area& area);

// A hash of the pixels of `area` (which `capture` must hold): equal pixels,
// equal hash, so a picture can be told by it.
std::uint64_t HashPixels(const Capture& capture, const Area& area);

}  // namespace vva::harness
