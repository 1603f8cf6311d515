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

void PaintCam(cairo_t* cr, const Cam& cam, double cam_deg) {
  const Vec2 c = cam.centre();
  const double r = cam.MaxRadius();
  const std::vector<Vec2> outline = cam.outline(cam_deg, kOutlineSamples);

  // The chamfer is an even band round the edge, so an inset along the radius is close enough.
  std::vector<Vec2> inset;
  for (const Vec2& p : outline) {
    const Vec2 out = p - c;
    inset.push_back(c + ((Length(out) - kChamferInsetPx) / Length(out)) * out);
  }
  FillBevelled(cr, outline, inset, palette::kCam, c + r * UnitAt(kLightFromDeg),
               c - r * UnitAt(kLightFromDeg));

  // Ground faces show a soft sheen round the bore, brightest towards the light.
  const Vec2 sheen = c + 0.3 * r * UnitAt(kLightFromDeg);
  cairo_pattern_t* glow = cairo_pattern_create_radial(sheen.x, sheen.y, 0.0, sheen.x, sheen.y, r);
  cairo_pattern_add_color_stop_rgba(glow, 0.0, 1.0, 1.0, 0.95, kSheenAlpha);
  cairo_pattern_add_color_stop_rgba(glow, 1.0, 1.0, 1.0, 0.95, 0.0);
  PolygonPath(cr, inset);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);

  // Hub, shaft and key turn with the cam, so the key and bolts show its angle.
  FillTurnedDisc(cr, c, kHubRadius, palette::kSteel);
  CirclePath(cr, c, kHubRadius);
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, palette::kDarkSteel);
  cairo_stroke(cr);
  for (int i = 0; i < kHubBolts; ++i) {
    const Vec2 bolt = c + kHubBoltCircle * UnitAt(cam_deg + 30.0 + 120.0 * i);
    FillTurnedDisc(cr, bolt, kHubBoltRadius, palette::kDarkSteel);
  }
  FillTurnedDisc(cr, c, kShaftRadius, Scaled(palette::kSteel, 0.85));
  CirclePath(cr, c, kShaftRadius);
  SetColour(cr, palette::kDarkSteel);
  cairo_stroke(cr);

  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, Radians(cam_deg - 90.0));
  cairo_rectangle(cr, kShaftRadius - kKeyDepth, -kKeyHalfWidth, 2.0 * kKeyDepth,
                  2.0 * kKeyHalfWidth);
  SetColour(cr, palette::kDarkSteel);
  cairo_fill_preserve(cr);
  SetColour(cr, palette::kCavity);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace framegen
