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

void edge(cairo_t* cr, Vec2 c, double r, Rgb colour, double width) {
  circlePath(cr, c, r);
  cairo_set_line_width(cr, width);
  setColour(cr, colour);
  cairo_stroke(cr);
}

}  // namespace

void paintIntermediateRoller(cairo_t* cr, const FrameState& state) {
  using namespace bearing_shape;
  const double r = params::kIntermediateRadius;
  const Vec2 c = state.intermediate;
  const Rgb rim = scaled(palette::kBearing, 0.5);

  // Outer ring, then the open raceway between the rings.
  fillTurnedDisc(cr, c, r, palette::kBearing);
  edge(cr, c, r - 0.5, rim, kRaceEdgeWidth);
  chamferHighlight(cr, c, r - 2.5, {1.0, 1.0, 1.0}, 1.4);
  circlePath(cr, c, kOuterRaceway * r);
  setColour(cr, palette::kCavity);
  cairo_fill(cr);

  // Engraved marks on the outer ring show it rolling.
  for (int i = 0; i < kRingMarks; ++i) {
    const Vec2 m = c + kRingMarkRadius * r * unitAt(state.rollerTurnDeg + 360.0 * i / kRingMarks);
    circlePath(cr, m, kRingMarkSize);
    setColour(cr, scaled(palette::kBearing, 0.45));
    cairo_fill(cr);
  }

  // Cage ring behind the balls.
  const double pitch = 0.5 * (kOuterRaceway + kInnerRaceway) * r;
  circlePath(cr, c, pitch);
  cairo_set_line_width(cr, 3.0);
  setColour(cr, scaled(palette::kBearing, 0.55));
  cairo_stroke(cr);
  for (int i = 0; i < kBallCount; ++i) {
    const Vec2 ball = c + pitch * unitAt(state.cageTurnDeg + 360.0 * i / kBallCount);
    fillBall(cr, ball, kBallRadius * r, palette::kBearing);
  }

  // Inner ring sits on the axle and does not turn.
  fillTurnedDisc(cr, c, kInnerRaceway * r, scaled(palette::kBearing, 0.95));
  edge(cr, c, kInnerRaceway * r, rim, kRaceEdgeWidth);
  edge(cr, c, kBore * r, scaled(palette::kBearing, 0.7), 0.8);
  fillTurnedDisc(cr, c, kAxlePinRadius, palette::kSteel);
  edge(cr, c, kAxlePinRadius, palette::kDarkSteel, 0.8);
}

void paintLeverRoller(cairo_t* cr, Vec2 axle) {
  const double r = params::kLeverRollerRadius;
  fillTurnedDisc(cr, axle, r, palette::kSteel);
  edge(cr, axle, r - 0.4, palette::kDarkSteel, 0.9);
  chamferHighlight(cr, axle, r - 2.0, {1.0, 1.0, 1.0}, 1.0);
  edge(cr, axle, kLeverRollerGroove, scaled(palette::kSteel, 0.7), 0.8);
  fillTurnedDisc(cr, axle, kLeverRollerAxle, palette::kDarkSteel);
}

void paintRestMark(cairo_t* cr) {
  constexpr double kArm = 8.0;
  const Vec2 q = params::kLeverRollerRest;
  cairo_new_path(cr);
  cairo_move_to(cr, q.x - kArm, q.y);
  cairo_line_to(cr, q.x + kArm, q.y);
  cairo_move_to(cr, q.x, q.y - kArm);
  cairo_line_to(cr, q.x, q.y + kArm);
  cairo_set_line_width(cr, 1.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  setColour(cr, palette::kCross);
  cairo_stroke(cr);
}

}  // namespace framegen
