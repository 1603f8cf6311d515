/*
 * Reads pixels back from an X window into Rgb captures and hashes them. CaptureWindow asks the
 * server for the window's size under its own error trap and hands the whole client area to
 * CaptureArea. CaptureArea fetches one ZPixmap image, converts it row by row into Rgb and destroys
 * the image on every path. HashPixels turns any area a capture holds into one 64-bit value, so
 * that equal pixels can be matched without comparing them one by one.
 */
#include "capture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "x_error_trap.h"

namespace vva::harness {

XReply<Capture> CaptureWindow(XvfbServer& server, WindowId window) {
  Display* d = static_cast<Display*>(server.display());
  XWindowAttributes attributes{};
  {
    // The trap lives only in this block, so it sees only the attributes request and is gone before
    // CaptureArea sets its own.
    XErrorTrap trap(d);
    const Status status = XGetWindowAttributes(d, window, &attributes);
    if (const auto error = trap.Error()) return {std::nullopt, *error};
    if (status == 0) return {std::nullopt, "no attributes for the window"};
  }
  // The whole client area starts at 0,0: a 640x480 window gives the area {0, 0, 640, 480}.
  return CaptureArea(server, window, {0, 0, attributes.width, attributes.height});
}

XReply<Capture> CaptureArea(XvfbServer& server, WindowId window, const Area& area) {
  Display* d = static_cast<Display*>(server.display());
  XErrorTrap trap(d);
  XImage* image = XGetImage(d, window, area.x, area.y, static_cast<unsigned>(area.width),
                            static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  const auto error = trap.Error();
  // An image can come back together with a recorded error; it is destroyed before returning, so
  // neither failure path keeps it.
  if (image == nullptr || error) {
    if (image != nullptr) XDestroyImage(image);
    return {std::nullopt, error.value_or("X returned no image")};
  }
  Capture capture;
  capture.width = area.width;
  capture.height = area.height;
  capture.pixels.reserve(static_cast<std::size_t>(area.width) * area.height);
  // 32-bit pixels with the least significant byte first can be read as whole words from the row;
  // any other layout goes through XGetPixel for each pixel.
  const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
  for (int y = 0; y < area.height; ++y) {
    // Rows start bytes_per_line apart, which padding can make more than width times 4.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        image->data + std::ptrdiff_t{y} * image->bytes_per_line);
    for (int x = 0; x < area.width; ++x) {
      const unsigned long p = direct ? row[x] : XGetPixel(image, x, y);
      capture.pixels.push_back({static_cast<std::uint8_t>((p & image->red_mask) >> 16),
                                static_cast<std::uint8_t>((p & image->green_mask) >> 8),
                                static_cast<std::uint8_t>(p & image->blue_mask)});
    }
  }
  XDestroyImage(image);
  return {std::move(capture), {}};
}

std::uint64_t HashPixels(const Capture& capture, const Area& area) {
  // FNV-1a over the bytes.
  std::uint64_t h = 1469598103934665603ull;
  // The area must lie inside the capture, since At indexes the vector without a bounds check.
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      const Rgb p = capture.At(x, y);
      // Neither position nor size is mixed in, so equal pixels in an area of the same shape hash
      // alike wherever that area lies.
      for (std::uint8_t byte : {p.r, p.g, p.b}) h = (h ^ byte) * 1099511628211ull;
    }
  }
  return h;
}

}  // namespace vva::harness
