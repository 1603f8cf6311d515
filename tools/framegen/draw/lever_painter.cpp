/*
 * Paints the lever and the adjuster screw it carries. Every part that moves with the lever is
 * drawn in its rest pose after EnterLeverFrame turns the context about the pivot by lever_deg.
 * That happens inside cairo_save and cairo_restore, so the turn never reaches later painters; only
 * the pivot pin is drawn unturned. The shank, lever and nut are separate calls so that PaintFrame
 * can put the shank behind the lever and the nut in front of it.
 */
#include "draw/palette.h"
#include "draw/parts.h"
#include "draw/shading.h"
#include "model/lever.h"
#include "model/mechanism_params.h"

namespace framegen {
namespace {

constexpr double kPivotPinRadius = 9.0;
constexpr double kPocketInset = 5.0;
constexpr double kPocketGapToBoss = 10.0;
constexpr double kPocketCornerRadius = 4.0;

// Adjuster screw in the lever's rest frame: it is clamped in the end boss and moves rigidly
// with the lever.
constexpr double kShankHalfWidth = 5.0;
// Rest-frame y of the shank: 86 px long, from 204 down to 290.
constexpr double kShankTop = 204.0;
constexpr double kShankBottom = 290.0;
constexpr double kThreadPitch = 3.0;
constexpr double kFootHalfWidth = 10.0;
constexpr double kFootHeight = 7.0;
constexpr double kNutHalfWidth = 12.0;
constexpr double kNutHeight = 10.0;

// Everything the lever carries is drawn in its rest frame, turned about the pivot.
void EnterLeverFrame(cairo_t* cr, double lever_deg) {
  // Translate, rotate, translate back: the net turn is about the pivot, so the pivot point itself
  // stays where it is.
  const Vec2 o = params::kLeverPivot;
  cairo_translate(cr, o.x, o.y);
  cairo_rotate(cr, Radians(lever_deg));
  cairo_translate(cr, -o.x, -o.y);
}

void RoundedRect(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
  // A new sub-path, so that no line joins the previous current point to the first arc. The four
  // quarter arcs run clockwise on screen, and each ends where the next straight edge starts.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x1 - r, y0 + r, r, Radians(-90.0), 0.0);
  cairo_arc(cr, x1 - r, y1 - r, r, 0.0, Radians(90.0));
  cairo_arc(cr, x0 + r, y1 - r, r, Radians(90.0), Radians(180.0));
  cairo_arc(cr, x0 + r, y0 + r, r, Radians(180.0), Radians(270.0));
  cairo_close_path(cr);
}

// A milled lightening pocket: darker floor, lit lower wall, shadowed upper wall.
void PaintPocket(cairo_t* cr, double x0, double x1) {
  // The pocket spans the bar's height less kPocketInset at the top and at the bottom.
  const double y0 = lever_shape::kBarTop + kPocketInset;
  const double y1 = lever_shape::kBarBottom - kPocketInset;
  RoundedRect(cr, x0, y0, x1, y1, kPocketCornerRadius);
  cairo_pattern_t* floor = cairo_pattern_create_linear(0.0, y0, 0.0, y1);
  const Rgb deep = Scaled(palette::kLever, 0.42);
  // The floor shades vertically from 0.7 to 1.3 times the deep colour.
  cairo_pattern_add_color_stop_rgb(floor, 0.0, deep.r * 0.7, deep.g * 0.7, deep.b * 0.7);
  cairo_pattern_add_color_stop_rgb(floor, 1.0, deep.r * 1.3, deep.g * 1.3, deep.b * 1.3);
  cairo_set_source(cr, floor);
  // The path is kept for the rim stroke that follows.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(floor);
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, Scaled(palette::kLever, 1.15), 0.6);
  cairo_stroke(cr);
}

}  // namespace

void PaintAdjusterShank(cairo_t* cr, double lever_deg) {
  const double x = params::kAdjusterRest.x;
  cairo_save(cr);
  EnterLeverFrame(cr, lever_deg);
  cairo_rectangle(cr, x - kShankHalfWidth, kShankTop, 2.0 * kShankHalfWidth,
                  kShankBottom - kShankTop);
  FillFace(cr, palette::kAdjuster, {x - kShankHalfWidth, 0.0}, {x + kShankHalfWidth, 0.0}, 1.0);
  // Drops any path left over, so the flank strokes do not include the rectangle.
  cairo_new_path(cr);
  // Thread flanks.
  cairo_set_line_width(cr, 0.8);
  SetColour(cr, Scaled(palette::kAdjuster, 0.55), 0.8);
  // Flanks start 4 px below the top and stop 2 px short of the bottom: from y 208 while below 288,
  // which gives 27 lines, the last at 286. Each drops 1 px across the shank, with its left end
  // lower.
  for (int turn = 0; kShankTop + 4.0 + turn * kThreadPitch < kShankBottom - 2.0; ++turn) {
    const double y = kShankTop + 4.0 + turn * kThreadPitch;
    cairo_move_to(cr, x - kShankHalfWidth, y + 1.0);
    cairo_line_to(cr, x + kShankHalfWidth, y);
  }
  cairo_stroke(cr);
  // Screwdriver slot on top.
  cairo_rectangle(cr, x - 1.2, kShankTop, 2.4, 3.5);
  SetColour(cr, palette::kCavity);
  cairo_fill(cr);
  // Swivel foot that would sit on the valve stem.
  cairo_new_path(cr);
  cairo_move_to(cr, x - kFootHalfWidth, kShankBottom);
  cairo_line_to(cr, x + kFootHalfWidth, kShankBottom);
  // Both control points lie kFootHeight below, so the curve's lowest point is three quarters of
  // that: 5.25 px.
  cairo_curve_to(cr, x + kFootHalfWidth, kShankBottom + kFootHeight, x - kFootHalfWidth,
                 kShankBottom + kFootHeight, x - kFootHalfWidth, kShankBottom);
  cairo_close_path(cr);
  FillFace(cr, palette::kAdjuster, {x - kFootHalfWidth, kShankBottom},
           {x + kFootHalfWidth, kShankBottom + kFootHeight}, 1.0);
  // Leaves no path behind for the next painter.
  cairo_new_path(cr);
  cairo_restore(cr);
}

void PaintLever(cairo_t* cr, double lever_deg) {
  using namespace lever_shape;
  cairo_save(cr);
  EnterLeverFrame(cr, lever_deg);
  PolygonPath(cr, LeverOutline(0.0));
  FillFace(cr, palette::kLever, {0.0, kBarTop - 20.0}, {0.0, kBarBottom + 4.0}, 1.6);
  cairo_new_path(cr);

  const Vec2 pivot = params::kLeverPivot;
  const Vec2 axle = params::kLeverRollerRest;
  const Vec2 end = params::kAdjusterRest;
  // One pocket lies between the pivot boss and the roller's web, the other between the web and the
  // end boss, each kPocketGapToBoss clear of both.
  PaintPocket(cr, pivot.x + kPivotBossRadius + kPocketGapToBoss,
              axle.x - kWebFootHalfWidth - kPocketGapToBoss);
  PaintPocket(cr, axle.x + kWebFootHalfWidth + kPocketGapToBoss,
              end.x - kEndBossRadius - kPocketGapToBoss);

  // Bright line along the top edge where the light catches the chamfer.
  cairo_new_path(cr);
  // The highlight breaks over the web foot, leaving 2 px clear on each side.
  cairo_move_to(cr, pivot.x + kPivotBossRadius, kBarTop + 1.2);
  cairo_line_to(cr, axle.x - kWebFootHalfWidth - 2.0, kBarTop + 1.2);
  cairo_move_to(cr, axle.x + kWebFootHalfWidth + 2.0, kBarTop + 1.2);
  cairo_line_to(cr, end.x - kEndBossRadius, kBarTop + 1.2);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, Scaled(palette::kLever, 1.35), 0.8);
  cairo_stroke(cr);
  ChamferHighlight(cr, pivot, kPivotBossRadius - 1.5, Scaled(palette::kLever, 1.35), 1.2);
  ChamferHighlight(cr, end, kEndBossRadius - 1.5, Scaled(palette::kLever, 1.35), 1.2);
  // Restored before the pin, so the pin is drawn in the frame's own coordinates.
  cairo_restore(cr);

  // The pivot pin is fixed to the engine; it does not turn with the lever.
  FillTurnedDisc(cr, pivot, kPivotPinRadius, palette::kSteel);
  CirclePath(cr, pivot, kPivotPinRadius);
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, palette::kDarkSteel);
  cairo_stroke(cr);
  // Centre dot of the pin.
  CirclePath(cr, pivot, 2.5);
  SetColour(cr, palette::kDarkSteel);
  cairo_fill(cr);
}

void PaintAdjusterNut(cairo_t* cr, double lever_deg) {
  const double x = params::kAdjusterRest.x;
  // seat is the top of the end boss in the rest frame; the nut stands on it, kNutHeight tall.
  const double seat = params::kAdjusterRest.y - lever_shape::kEndBossRadius;
  cairo_save(cr);
  EnterLeverFrame(cr, lever_deg);
  cairo_rectangle(cr, x - kNutHalfWidth, seat - kNutHeight, 2.0 * kNutHalfWidth, kNutHeight);
  FillFace(cr, palette::kAdjuster, {x - kNutHalfWidth, 0.0}, {x + kNutHalfWidth, 0.0}, 1.0);
  cairo_new_path(cr);
  // Hex flats seen side on.
  cairo_set_line_width(cr, 0.9);
  SetColour(cr, Scaled(palette::kAdjuster, 0.5));
  // Lines at 6 px either side of the axis mark the flats.
  for (double dx : {-kNutHalfWidth / 2.0, kNutHalfWidth / 2.0}) {
    cairo_move_to(cr, x + dx, seat - kNutHeight);
    cairo_line_to(cr, x + dx, seat);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace framegen
