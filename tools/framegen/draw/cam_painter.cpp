#include "draw/palette.h"
#include "draw/parts.h"
#include "draw/shading.h"

namespace framegen {
namespace {

constexpr int kOutlineSamples = 720;
constexpr double kChamferInsetPx = 3.5;
constexpr double kSheenAlpha = 0.35;
constexpr double kHubRadius = 24.0;
constexpr double kShaftRadius = 14.0;
constexpr double kKeyHalfWidth = 3.5;
constexpr double kKeyDepth = 5.0;
constexpr double kHubBoltCircle = 19.0;
constexpr double kHubBoltRadius = 2.6;
constexpr int kHubBolts = 3;

}  // namespace

void paintCam(cairo_t* cr, const Cam& cam, double camDeg) {
  const Vec2 c = cam.centre();
  const double r = cam.maxRadius();
  const std::vector<Vec2> outline = cam.outline(camDeg, kOutlineSamples);

  // The chamfer is an even band round the edge, so an inset along the radius is close enough.
  std::vector<Vec2> inset;
  for (const Vec2& p : outline) {
    const Vec2 out = p - c;
    inset.push_back(c + ((length(out) - kChamferInsetPx) / length(out)) * out);
  }
  fillBevelled(cr, outline, inset, palette::kCam, c + r * unitAt(kLightFromDeg),
               c - r * unitAt(kLightFromDeg));

  // Ground faces show a soft sheen round the bore, brightest towards the light.
  const Vec2 sheen = c + 0.3 * r * unitAt(kLightFromDeg);
  cairo_pattern_t* glow = cairo_pattern_create_radial(sheen.x, sheen.y, 0.0, sheen.x, sheen.y, r);
  cairo_pattern_add_color_stop_rgba(glow, 0.0, 1.0, 1.0, 0.95, kSheenAlpha);
  cairo_pattern_add_color_stop_rgba(glow, 1.0, 1.0, 1.0, 0.95, 0.0);
  polygonPath(cr, inset);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);

  // Hub, shaft and key turn with the cam, so the key and bolts show its angle.
  fillTurnedDisc(cr, c, kHubRadius, palette::kSteel);
  circlePath(cr, c, kHubRadius);
  cairo_set_line_width(cr, 1.0);
  setColour(cr, palette::kDarkSteel);
  cairo_stroke(cr);
  for (int i = 0; i < kHubBolts; ++i) {
    const Vec2 bolt = c + kHubBoltCircle * unitAt(camDeg + 30.0 + 120.0 * i);
    fillTurnedDisc(cr, bolt, kHubBoltRadius, palette::kDarkSteel);
  }
  fillTurnedDisc(cr, c, kShaftRadius, scaled(palette::kSteel, 0.85));
  circlePath(cr, c, kShaftRadius);
  setColour(cr, palette::kDarkSteel);
  cairo_stroke(cr);

  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, radians(camDeg - 90.0));
  cairo_rectangle(cr, kShaftRadius - kKeyDepth, -kKeyHalfWidth, 2.0 * kKeyDepth,
                  2.0 * kKeyHalfWidth);
  setColour(cr, palette::kDarkSteel);
  cairo_fill_preserve(cr);
  setColour(cr, palette::kCavity);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace framegen
