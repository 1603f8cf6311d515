#include "draw/frame_painter.h"

#include <cairo.h>

#include <memory>
#include <stdexcept>

#include "draw/parts.h"

namespace framegen {
namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

RgbImage ToRgb(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  RgbImage image{kFrameWidth, kFrameHeight, {}};
  image.pixels.reserve(static_cast<std::size_t>(kFrameWidth) * kFrameHeight * 3);
  for (int y = 0; y < kFrameHeight; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t{y} * stride);
    for (int x = 0; x < kFrameWidth; ++x) {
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

RgbImage PaintFrame(const Mechanism& mechanism, const FrameState& state) {
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kFrameWidth, kFrameHeight),
                     &cairo_surface_destroy);
  ContextPtr context(cairo_create(surface.get()), &cairo_destroy);
  cairo_t* cr = context.get();
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo failed");
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);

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
