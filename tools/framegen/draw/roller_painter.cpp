/*
 * Paints the ball-bearing intermediate roller, the plain lever roller and a cross at the lever
 * roller's rest position. Each part is built from the shading helpers' circle paths and gradient
 * fills, in back-to-front order, so each later fill covers the ones before it. The intermediate
 * roller takes its centre and two angles from the frame state: its outer-ring marks follow
 * roller_turn_deg, its balls follow cage_turn_deg, and its inner ring is drawn without rotation.
 */
#include "draw/palette.h"
#include "draw/parts.h"
#include "draw/shading.h"
#include "model/bearing_shape.h"
#include "model/mechanism_params.h"

namespace framegen {
namespace {

constexpr double kAxlePinRadius = 7.0;
constexpr double kRaceEdgeWidth = 1.0;
constexpr int kRingMarks = 3;
constexpr double kRingMarkRadius = 0.88;  // fraction of the outer radius
constexpr double kRingMarkSize = 1.8;
constexpr double kLeverRollerGroove = 11.5;
constexpr double kLeverRollerAxle = 5.0;

// Only adds a circle sub-path before stroking, so it relies on the preceding fill or stroke having
// already consumed the current path.
void Edge(cairo_t* cr, Vec2 c, double r, Rgb colour, double width) {
  CirclePath(cr, c, r);
  cairo_set_line_width(cr, width);
  SetColour(cr, colour);
  cairo_stroke(cr);
}

}  // namespace

void PaintIntermediateRoller(cairo_t* cr, const FrameState& state) {
  using namespace bearing_shape;
  const double r = params::kIntermediateRadius;
  const Vec2 c = state.intermediate;
  const Rgb rim = Scaled(palette::kBearing, 0.5);

  // Outer ring, then the open raceway between the rings.
  FillTurnedDisc(cr, c, r, palette::kBearing);
  Edge(cr, c, r - 0.5, rim, kRaceEdgeWidth);
  ChamferHighlight(cr, c, r - 2.5, {1.0, 1.0, 1.0}, 1.4);
  // Filling the raceway circle over the outer-ring disc leaves only the band from 0.76 r to r
  // showing; the cage, balls and inner ring then go on top of this hole.
  CirclePath(cr, c, kOuterRaceway * r);
  SetColour(cr, palette::kCavity);
  cairo_fill(cr);

  // Engraved marks on the outer ring show it rolling.
  for (int i = 0; i < kRingMarks; ++i) {
    // Three marks at 0.88 r, 120 degrees apart: with roller_turn_deg 10 they sit at 10, 130 and
    // 250 degrees.
    const Vec2 m = c + kRingMarkRadius * r * UnitAt(state.roller_turn_deg + 360.0 * i / kRingMarks);
    CirclePath(cr, m, kRingMarkSize);
    SetColour(cr, Scaled(palette::kBearing, 0.45));
    cairo_fill(cr);
  }

  // Cage ring behind the balls.
  const double pitch = 0.5 * (kOuterRaceway + kInnerRaceway) * r;
  // The pitch is 0.5 * (0.76 + 0.48) = 0.62 r, and the balls have radius 0.14 r, so they span 0.48
  // r to 0.76 r and touch both raceways exactly.
  CirclePath(cr, c, pitch);
  cairo_set_line_width(cr, 3.0);
  SetColour(cr, Scaled(palette::kBearing, 0.55));
  cairo_stroke(cr);
  for (int i = 0; i < kBallCount; ++i) {
    // Ten balls 36 degrees apart turn with cage_turn_deg, which is independent of the outer ring's
    // angle.
    const Vec2 ball = c + pitch * UnitAt(state.cage_turn_deg + 360.0 * i / kBallCount);
    FillBall(cr, ball, kBallRadius * r, palette::kBearing);
  }

  // Inner ring sits on the axle and does not turn.
  FillTurnedDisc(cr, c, kInnerRaceway * r, Scaled(palette::kBearing, 0.95));
  // The bore at 0.30 r is only outlined; the axle pin's radius is a fixed 7 px whatever the
  // roller's size.
  Edge(cr, c, kInnerRaceway * r, rim, kRaceEdgeWidth);
  Edge(cr, c, kBore * r, Scaled(palette::kBearing, 0.7), 0.8);
  FillTurnedDisc(cr, c, kAxlePinRadius, palette::kSteel);
  Edge(cr, c, kAxlePinRadius, palette::kDarkSteel, 0.8);
}

// Has no angle-dependent marks, so only the axle position changes from frame to frame; the groove
// and axle use fixed pixel radii, not fractions of kLeverRollerRadius.
void PaintLeverRoller(cairo_t* cr, Vec2 axle) {
  const double r = params::kLeverRollerRadius;
  FillTurnedDisc(cr, axle, r, palette::kSteel);
  Edge(cr, axle, r - 0.4, palette::kDarkSteel, 0.9);
  ChamferHighlight(cr, axle, r - 2.0, {1.0, 1.0, 1.0}, 1.0);
  Edge(cr, axle, kLeverRollerGroove, Scaled(palette::kSteel, 0.7), 0.8);
  FillTurnedDisc(cr, axle, kLeverRollerAxle, palette::kDarkSteel);
}

// Draws a fixed cross, two 16 px strokes, at the parameter rest point rather than at any
// frame-state position; butt caps keep each arm exactly 8 px.
void PaintRestMark(cairo_t* cr) {
  constexpr double kArm = 8.0;
  const Vec2 q = params::kLeverRollerRest;
  cairo_new_path(cr);
  cairo_move_to(cr, q.x - kArm, q.y);
  cairo_line_to(cr, q.x + kArm, q.y);
  cairo_move_to(cr, q.x, q.y - kArm);
  cairo_line_to(cr, q.x, q.y + kArm);
  cairo_set_line_width(cr, 1.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  SetColour(cr, palette::kCross);
  cairo_stroke(cr);
}

}  // namespace framegen
