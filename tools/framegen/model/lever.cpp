/*
 * Finds the lever angle by bisecting on the gap between the two rollers, poses the lever roller
 * and adjuster by turning their rest points about the pivot, and draws the lever by turning one
 * cached rest outline the same way.
 */
#include "model/lever.h"

#include <cmath>

#include "model/mechanism_params.h"

namespace framegen {
namespace {

constexpr double kMaxLeverAngleDeg = 20.0;
constexpr int kBisectionSteps = 80;
constexpr int kArcSamples = 24;

// Gap between the roller surfaces; it is negative when they overlap.
double RollerSeparation(Vec2 intermediate_centre, double angle_deg) {
  return Length(intermediate_centre - LeverPoseAt(angle_deg).roller) -
         (params::kIntermediateRadius + params::kLeverRollerRadius);
}

void AppendArc(std::vector<Vec2>& points, Vec2 centre, double radius, double from_deg,
               double to_deg) {
  for (int i = 0; i <= kArcSamples; ++i) {
    points.push_back(centre + radius * UnitAt(from_deg + (to_deg - from_deg) * i / kArcSamples));
  }
}

std::vector<Vec2> RestOutline() {
  using namespace lever_shape;
  const Vec2 pivot = params::kLeverPivot;
  const Vec2 end = params::kAdjusterRest;
  const Vec2 axle = params::kLeverRollerRest;
  const double half_bar = 0.5 * (kBarBottom - kBarTop);
  const double bar_mid = 0.5 * (kBarBottom + kBarTop);
  // With a bar 22 high, the bar edges meet the pivot boss at asin(11/20), about 33.4°, and the end
  // boss at asin(11/16), about 43.4°.
  const double pivot_join_deg = Degrees(std::asin(half_bar / kPivotBossRadius));
  const double end_join_deg = Degrees(std::asin(half_bar / kEndBossRadius));

  std::vector<Vec2> points;
  // Clockwise on screen from the pivot boss's top join: bar top, web, end boss, bar bottom.
  points.push_back(
      {pivot.x + kPivotBossRadius * std::cos(Radians(pivot_join_deg)), bar_mid - half_bar});
  points.push_back({axle.x - kWebFootHalfWidth, kBarTop});
  // With y downwards, 180° to 360° passes over the top of the axle.
  AppendArc(points, axle, kWebAxleRadius, 180.0, 360.0);
  points.push_back({axle.x + kWebFootHalfWidth, kBarTop});
  AppendArc(points, end, kEndBossRadius, 180.0 + end_join_deg, 540.0 - end_join_deg);
  AppendArc(points, pivot, kPivotBossRadius, pivot_join_deg, 360.0 - pivot_join_deg);
  return points;
}

}  // namespace

LeverPose LeverPoseAt(double angle_deg) {
  return {angle_deg, RotatedAbout(params::kLeverRollerRest, params::kLeverPivot, angle_deg),
          RotatedAbout(params::kAdjusterRest, params::kLeverPivot, angle_deg)};
}

double LeverAngleFor(Vec2 intermediate_centre) {
  if (RollerSeparation(intermediate_centre, 0.0) >= 0.0) return 0.0;
  double lo = 0.0;
  double hi = kMaxLeverAngleDeg;
  // lo always overlaps, and hi moves only to angles that do not, so the result is the smallest
  // clear angle found; 80 halvings of 20° go below double precision.
  for (int i = 0; i < kBisectionSteps; ++i) {
    const double mid = 0.5 * (lo + hi);
    (RollerSeparation(intermediate_centre, mid) < 0.0 ? lo : hi) = mid;
  }
  return hi;
}

std::vector<Vec2> LeverOutline(double angle_deg) {
  static const std::vector<Vec2> kRest = RestOutline();
  std::vector<Vec2> points;
  points.reserve(kRest.size());
  for (Vec2 p : kRest) points.push_back(RotatedAbout(p, params::kLeverPivot, angle_deg));
  return points;
}

}  // namespace framegen
