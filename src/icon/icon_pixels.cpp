/*
 * Draws the app icon pixel by pixel over a size by size square. Each pixel becomes part of a
 * window rectangle (frame, title bar, one button, body), part of a translucent shadow two pixels
 * down and right of it, or zero, which is transparent.
 */
#include "icon/icon_pixels.h"

namespace vva {
namespace {

constexpr std::uint32_t kFrame = 0xFF303840;
constexpr std::uint32_t kTitleBar = 0xFF2B5FB4;
constexpr std::uint32_t kTitleButton = 0xFFE8ECF2;
constexpr std::uint32_t kBody = 0xFFF4F6F8;
constexpr std::uint32_t kShadow = 0x60000000;  // black, so premultiplied and straight agree

}  // namespace

void DrawAppIcon(std::uint32_t* pixels, int size, int stride) {
  // With size 64: margin 4, right and bottom 58, title 16 and button 6.
  const int margin = size / 16;
  const int right = size - margin - 2;  // leave room for the shadow
  const int bottom = size - margin - 2;
  const int title = margin + size / 5;
  const int button = size / 10;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint32_t colour = 0;
      const bool inside = x >= margin && x <= right && y >= margin && y <= bottom;
      // The shadow is the window rectangle shifted by two pixels; inside wins, so only the strip
      // to the right and below shows.
      const bool shadow = x > margin + 1 && x <= right + 2 && y > margin + 1 && y <= bottom + 2;
      if (inside) {
        const bool edge = x == margin || x == right || y == margin || y == bottom;
        // The button is `button` pixels wide and ends one pixel in from the right frame. It spans
        // the rows between the top frame and the title line, keeping a one-pixel gap to each.
        const bool in_button =
            y > margin + 1 && y < title - 1 && x < right - 1 && x >= right - 1 - button;
        if (edge || y == title) {
          colour = kFrame;
        } else if (y < title) {
          colour = in_button ? kTitleButton : kTitleBar;
        } else {
          colour = kBody;
        }
      } else if (shadow) {
        colour = kShadow;
      }
      // stride counts pixels, not bytes.
      pixels[y * stride + x] = colour;
    }
  }
}

}  // namespace vva
