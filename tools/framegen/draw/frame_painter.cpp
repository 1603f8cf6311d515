/*
 * Renders one frame of the mechanism in memory and returns it as packed RGB. PaintFrame checks the
 * scale against kScales and makes an RGB24 image surface of kFrameWidth x kFrameHeight times that
 * scale. It then scales the context so the painters keep 1x coordinates, paints the background
 * black, calls each part painter in a fixed order, and lets ToRgb unpack the surface.
 */
#include "draw/frame_painter.h"

#include <cairo.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "draw/parts.h"

namespace framegen {
namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Each RGB24 pixel is a native 32-bit word with red in bits 16 to 23, green in 8 to 15 and blue in
// 0 to 7, the top byte unused; 0x00FF8040 becomes 255, 128, 64. Rows lie stride bytes apart, which
// can be more than four times the width.
RgbImage ToRgb(cairo_surface_t* surface) {
  // Completes any pending drawing before the bytes are read.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  RgbImage image{width, height, {}};
  image.pixels.reserve(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t{y} * stride);
    for (int x = 0; x < width; ++x) {
      // The background is opaque, so the premultiplied channels are the colour itself.
      const std::uint32_t px = row[x];
      image.pixels.push_back(static_cast<std::uint8_t>((px >> 16) & 0xff));
      image.pixels.push_back(static_cast<std::uint8_t>((px >> 8) & 0xff));
      image.pixels.push_back(static_cast<std::uint8_t>(px & 0xff));
    }
  }
  return image;
}

}  // namespace

RgbImage PaintFrame(const Mechanism& mechanism, const FrameState& state, int scale) {
  // A scale such as 3 throws before anything is drawn.
  if (std::find(std::begin(kScales), std::end(kScales), scale) == std::end(kScales)) {
    throw std::invalid_argument("no drawing scale " + std::to_string(scale));
  }
  SurfacePtr surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kFrameWidth * scale, kFrameHeight * scale),
      &cairo_surface_destroy);
  ContextPtr context(cairo_create(surface.get()), &cairo_destroy);
  cairo_t* cr = context.get();
  // Creation failures show up as an error status on the context rather than as a null pointer.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo failed");
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
  // The painters work in 1x frame pixels; at 1x the matrix stays the identity it starts as.
  if (scale != 1) cairo_scale(cr, scale, scale);

  // Sets every pixel, so the background is black whatever the new surface held.
  cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
  cairo_paint(cr);

  // Back to front: parts further from the viewer, or passed through, come first.
  PaintGuidePlate(cr, mechanism.guide(state.set));
  PaintCam(cr, mechanism.cam(), state.cam_deg);
  PaintAdjusterShank(cr, state.lever_deg);
  PaintLever(cr, state.lever_deg);
  PaintAdjusterNut(cr, state.lever_deg);
  PaintLeverRoller(cr, state.lever_roller);
  PaintIntermediateRoller(cr, state);
  PaintSpring(cr, state);
  PaintRestMark(cr);

  return ToRgb(surface.get());
}

}  // namespace framegen
