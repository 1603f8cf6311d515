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

void paintSlot(cairo_t* cr, const GuidePlate& plate, double boltTravel) {
  const double minTurn = params::kPlateTurnDeg[2];
  const double maxTurn = params::kPlateTurnDeg[1];
  // Slot ends in plate travel, then where they lie for this set.
  const double from = plate.worldTravel(boltTravel + minTurn - kSlotMarginDeg);
  const double to = plate.worldTravel(boltTravel + maxTurn + kSlotMarginDeg);
  const Vec2 axle = params::kLeverRollerRest;
  cairo_new_path(cr);
  cairo_arc(cr, axle.x, axle.y, kBoltRadiusFromAxle, radians(params::kRestDirectionDeg - to),
            radians(params::kRestDirectionDeg - from));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2.0 * kSlotHalfWidth + 2.0);
  setColour(cr, scaled(palette::kPlate, 0.45));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2.0 * kSlotHalfWidth);
  setColour(cr, palette::kCavity);
  cairo_stroke(cr);

  const Vec2 bolt = axle + kBoltRadiusFromAxle * unitAt(params::kRestDirectionDeg - boltTravel);
  fillTurnedDisc(cr, bolt, kBoltHeadRadius, palette::kSteel);
  circlePath(cr, bolt, kBoltHeadRadius);
  cairo_set_line_width(cr, 1.0);
  setColour(cr, palette::kDarkSteel);
  cairo_stroke(cr);
  circlePath(cr, bolt, kSocketRadius);
  setColour(cr, palette::kCavity);
  cairo_fill(cr);
}

// The plate's outline pulled in by the chamfer width all round.
std::vector<Vec2> insetOutline(const GuidePlate& plate) {
  const double chamferDeg =
      degrees(kChamferPx / (params::kArcRadius + params::kIntermediateRadius));
  const double from = params::kPlateTravelMin + chamferDeg;
  const double to = params::kPlateTravelMax - chamferDeg;
  std::vector<Vec2> points;
  auto at = [&](int i) { return plate.worldTravel(from + (to - from) * i / kOutlineSamples); };
  for (int i = 0; i <= kOutlineSamples; ++i) {
    points.push_back(plate.surfacePoint(at(i)) + kChamferPx * plate.towardsSurface(at(i)));
  }
  for (int i = kOutlineSamples; i >= 0; --i) {
    points.push_back(plate.surfacePoint(at(i)) +
                     (params::kPlateThickness - kChamferPx) * plate.towardsSurface(at(i)));
  }
  return points;
}

}  // namespace

void paintGuidePlate(cairo_t* cr, const GuidePlate& plate) {
  const std::vector<Vec2> outline = plate.outline(kOutlineSamples);
  const Vec2 lit = params::kLeverRollerRest + 170.0 * unitAt(-125.0);
  const Vec2 dark = params::kLeverRollerRest + 100.0 * unitAt(-100.0);
  fillBevelled(cr, outline, insetOutline(plate), palette::kPlate, lit, dark);

  // The working surface is ground: a bright band along it.
  const std::vector<Vec2> surface = plate.workingSurface(kOutlineSamples);
  cairo_new_path(cr);
  for (const Vec2& p : surface) cairo_line_to(cr, p.x, p.y);
  cairo_set_line_width(cr, 2.2);
  setColour(cr, scaled(palette::kPlate, 1.3), 0.85);
  cairo_stroke(cr);

  for (double travel : kBoltTravelDeg) paintSlot(cr, plate, travel);
}

}  // namespace framegen
