#include <array>

#include "draw/palette.h"
#include "draw/parts.h"
#include "draw/shading.h"
#include "model/mechanism_params.h"

namespace framegen {
namespace {

constexpr int kOutlineSamples = 240;
constexpr double kChamferPx = 3.5;
// Clamp bolts sit in arc slots about the lever roller's rest axle, which is why the plate can
// be turned between settings without its lost-motion arc moving.
constexpr std::array<double, 2> kBoltTravelDeg{1.0, 26.0};
constexpr double kBoltRadiusFromAxle = 135.0;
constexpr double kSlotHalfWidth = 5.5;
constexpr double kSlotMarginDeg = 1.0;
constexpr double kBoltHeadRadius = 7.5;
constexpr double kSocketRadius = 2.8;

void PaintSlot(cairo_t* cr, const GuidePlate& plate, double bolt_travel) {
  const double min_turn = params::kPlateTurnDeg[2];
  const double max_turn = params::kPlateTurnDeg[1];
  // Slot ends in plate travel, then where they lie for this set.
  const double from = plate.WorldTravel(bolt_travel + min_turn - kSlotMarginDeg);
  const double to = plate.WorldTravel(bolt_travel + max_turn + kSlotMarginDeg);
  const Vec2 axle = params::kLeverRollerRest;
  cairo_new_path(cr);
  cairo_arc(cr, axle.x, axle.y, kBoltRadiusFromAxle, Radians(params::kRestDirectionDeg - to),
            Radians(params::kRestDirectionDeg - from));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2.0 * kSlotHalfWidth + 2.0);
  SetColour(cr, Scaled(palette::kPlate, 0.45));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2.0 * kSlotHalfWidth);
  SetColour(cr, palette::kCavity);
  cairo_stroke(cr);

  const Vec2 bolt = axle + kBoltRadiusFromAxle * UnitAt(params::kRestDirectionDeg - bolt_travel);
  FillTurnedDisc(cr, bolt, kBoltHeadRadius, palette::kSteel);
  CirclePath(cr, bolt, kBoltHeadRadius);
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, palette::kDarkSteel);
  cairo_stroke(cr);
  CirclePath(cr, bolt, kSocketRadius);
  SetColour(cr, palette::kCavity);
  cairo_fill(cr);
}

// The plate's outline pulled in by the chamfer width all round.
std::vector<Vec2> InsetOutline(const GuidePlate& plate) {
  const double chamfer_deg =
      Degrees(kChamferPx / (params::kArcRadius + params::kIntermediateRadius));
  const double from = params::kPlateTravelMin + chamfer_deg;
  const double to = params::kPlateTravelMax - chamfer_deg;
  std::vector<Vec2> points;
  auto at = [&](int i) { return plate.WorldTravel(from + (to - from) * i / kOutlineSamples); };
  for (int i = 0; i <= kOutlineSamples; ++i) {
    points.push_back(plate.SurfacePoint(at(i)) + kChamferPx * plate.TowardsSurface(at(i)));
  }
  for (int i = kOutlineSamples; i >= 0; --i) {
    points.push_back(plate.SurfacePoint(at(i)) +
                     (params::kPlateThickness - kChamferPx) * plate.TowardsSurface(at(i)));
  }
  return points;
}

}  // namespace

void PaintGuidePlate(cairo_t* cr, const GuidePlate& plate) {
  const std::vector<Vec2> outline = plate.outline(kOutlineSamples);
  const Vec2 lit = params::kLeverRollerRest + 170.0 * UnitAt(-125.0);
  const Vec2 dark = params::kLeverRollerRest + 100.0 * UnitAt(-100.0);
  FillBevelled(cr, outline, InsetOutline(plate), palette::kPlate, lit, dark);

  // The working surface is ground: a bright band along it.
  const std::vector<Vec2> surface = plate.WorkingSurface(kOutlineSamples);
  cairo_new_path(cr);
  for (const Vec2& p : surface) cairo_line_to(cr, p.x, p.y);
  cairo_set_line_width(cr, 2.2);
  SetColour(cr, Scaled(palette::kPlate, 1.3), 0.85);
  cairo_stroke(cr);

  for (double travel : kBoltTravelDeg) PaintSlot(cr, plate, travel);
}

}  // namespace framegen
