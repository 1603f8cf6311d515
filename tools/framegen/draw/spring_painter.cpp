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
void StrokeWire(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, kWireWidth + 1.0);
  SetColour(cr, Scaled(palette::kSpring, 0.4));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, kWireWidth);
  SetColour(cr, palette::kSpring);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 0.9);
  SetColour(cr, Scaled(palette::kSpring, 1.6), 0.8);
  cairo_stroke(cr);
}

}  // namespace

void PaintSpring(cairo_t* cr, const FrameState& state) {
  const Vec2 q = state.lever_roller;
  const Vec2 p = state.intermediate;
  const Vec2 pin = RotatedAbout(kAnchorPin, params::kLeverPivot, state.lever_deg);

  FillTurnedDisc(cr, pin, kAnchorPinRadius, palette::kSteel);

  // Upper leg: leaves the coil tangentially and hooks round the intermediate roller's axle,
  // holding that roller against the cam and the guide plate.
  const Vec2 up = Normalized(p - q);
  const Vec2 side = Perp(up);
  cairo_new_path(cr);
  cairo_move_to(cr, q.x + kCoilOuter * side.x, q.y + kCoilOuter * side.y);
  const Vec2 hook_start = p + kHookRadius * side;
  cairo_line_to(cr, hook_start.x, hook_start.y);
  const double side_deg = Degrees(std::atan2(side.y, side.x));
  cairo_arc_negative(cr, p.x, p.y, kHookRadius, Radians(side_deg), Radians(side_deg - 200.0));
  StrokeWire(cr);

  // Coil round the lever roller's axle.
  for (double r : {kCoilInner, 0.5 * (kCoilInner + kCoilOuter), kCoilOuter}) {
    const double k = (r - kCoilInner) / (kCoilOuter - kCoilInner);
    cairo_new_path(cr);
    CirclePath(cr, q + k * kCoilStagger, r);
    StrokeWire(cr);
  }

  // Lower leg bears on the anchor pin from above.
  const Vec2 down = Normalized(pin - q);
  const Vec2 across = Perp(down);
  const Vec2 leg_start = q - kCoilOuter * across;
  const Vec2 leg_end = pin - (kAnchorPinRadius + 0.5 * kWireWidth) * across;
  cairo_new_path(cr);
  cairo_move_to(cr, leg_start.x, leg_start.y);
  cairo_line_to(cr, leg_end.x + 6.0 * down.x, leg_end.y + 6.0 * down.y);
  StrokeWire(cr);
}

}  // namespace framegen
