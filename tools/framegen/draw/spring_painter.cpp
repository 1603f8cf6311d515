#include "draw/palette.h"
#include "draw/parts.h"
#include "draw/shading.h"
#include "model/lever.h"
#include "model/mechanism_params.h"

namespace framegen {
namespace {

constexpr double kWireWidth = 2.6;
constexpr double kCoilInner = 8.0;
constexpr double kCoilOuter = 11.0;
constexpr Vec2 kCoilStagger{0.7, 0.5};  // successive turns of a helix seen end on
constexpr double kHookRadius = 9.0;
// Anchor pin pressed into the lever bar, in the lever's rest frame.
constexpr Vec2 kAnchorPin{268.0, 224.0};
constexpr double kAnchorPinRadius = 3.2;

// Wire drawn as a tube: dark body, then a thin bright core offset towards the light.
void strokeWire(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, kWireWidth + 1.0);
  setColour(cr, scaled(palette::kSpring, 0.4));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, kWireWidth);
  setColour(cr, palette::kSpring);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 0.9);
  setColour(cr, scaled(palette::kSpring, 1.6), 0.8);
  cairo_stroke(cr);
}

}  // namespace

void paintSpring(cairo_t* cr, const FrameState& state) {
  const Vec2 q = state.leverRoller;
  const Vec2 p = state.intermediate;
  const Vec2 pin = rotatedAbout(kAnchorPin, params::kLeverPivot, state.leverDeg);

  fillTurnedDisc(cr, pin, kAnchorPinRadius, palette::kSteel);

  // Upper leg: leaves the coil tangentially and hooks round the intermediate roller's axle,
  // holding that roller against the cam and the guide plate.
  const Vec2 up = normalized(p - q);
  const Vec2 side = perp(up);
  cairo_new_path(cr);
  cairo_move_to(cr, q.x + kCoilOuter * side.x, q.y + kCoilOuter * side.y);
  const Vec2 hookStart = p + kHookRadius * side;
  cairo_line_to(cr, hookStart.x, hookStart.y);
  const double sideDeg = degrees(std::atan2(side.y, side.x));
  cairo_arc_negative(cr, p.x, p.y, kHookRadius, radians(sideDeg), radians(sideDeg - 200.0));
  strokeWire(cr);

  // Coil round the lever roller's axle.
  for (double r : {kCoilInner, 0.5 * (kCoilInner + kCoilOuter), kCoilOuter}) {
    const double k = (r - kCoilInner) / (kCoilOuter - kCoilInner);
    cairo_new_path(cr);
    circlePath(cr, q + k * kCoilStagger, r);
    strokeWire(cr);
  }

  // Lower leg bears on the anchor pin from above.
  const Vec2 down = normalized(pin - q);
  const Vec2 across = perp(down);
  const Vec2 legStart = q - kCoilOuter * across;
  const Vec2 legEnd = pin - (kAnchorPinRadius + 0.5 * kWireWidth) * across;
  cairo_new_path(cr);
  cairo_move_to(cr, legStart.x, legStart.y);
  cairo_line_to(cr, legEnd.x + 6.0 * down.x, legEnd.y + 6.0 * down.y);
  strokeWire(cr);
}

}  // namespace framegen
