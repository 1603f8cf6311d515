#include "model/lever.h"

#include <cmath>

#include "model/mechanism_params.h"

namespace framegen {
namespace {

constexpr double kMaxLeverAngleDeg = 20.0;
constexpr int kBisectionSteps = 80;
constexpr int kArcSamples = 24;

double rollerSeparation(Vec2 intermediateCentre, double angleDeg) {
  return length(intermediateCentre - leverPose(angleDeg).roller) -
         (params::kIntermediateRadius + params::kLeverRollerRadius);
}

void appendArc(std::vector<Vec2>& points, Vec2 centre, double radius, double fromDeg,
               double toDeg) {
  for (int i = 0; i <= kArcSamples; ++i) {
    points.push_back(centre + radius * unitAt(fromDeg + (toDeg - fromDeg) * i / kArcSamples));
  }
}

std::vector<Vec2> restOutline() {
  using namespace lever_shape;
  const Vec2 pivot = params::kLeverPivot;
  const Vec2 end = params::kAdjusterRest;
  const Vec2 axle = params::kLeverRollerRest;
  const double halfBar = 0.5 * (kBarBottom - kBarTop);
  const double barMid = 0.5 * (kBarBottom + kBarTop);
  const double pivotJoinDeg = degrees(std::asin(halfBar / kPivotBossRadius));
  const double endJoinDeg = degrees(std::asin(halfBar / kEndBossRadius));

  std::vector<Vec2> points;
  // Clockwise on screen from the pivot boss's top join: bar top, web, end boss, bar bottom.
  points.push_back(
      {pivot.x + kPivotBossRadius * std::cos(radians(pivotJoinDeg)), barMid - halfBar});
  points.push_back({axle.x - kWebFootHalfWidth, kBarTop});
  appendArc(points, axle, kWebAxleRadius, 180.0, 360.0);
  points.push_back({axle.x + kWebFootHalfWidth, kBarTop});
  appendArc(points, end, kEndBossRadius, 180.0 + endJoinDeg, 540.0 - endJoinDeg);
  appendArc(points, pivot, kPivotBossRadius, pivotJoinDeg, 360.0 - pivotJoinDeg);
  return points;
}

}  // namespace

LeverPose leverPose(double angleDeg) {
  return {angleDeg, rotatedAbout(params::kLeverRollerRest, params::kLeverPivot, angleDeg),
          rotatedAbout(params::kAdjusterRest, params::kLeverPivot, angleDeg)};
}

double leverAngleFor(Vec2 intermediateCentre) {
  if (rollerSeparation(intermediateCentre, 0.0) >= 0.0) return 0.0;
  double lo = 0.0;
  double hi = kMaxLeverAngleDeg;
  for (int i = 0; i < kBisectionSteps; ++i) {
    const double mid = 0.5 * (lo + hi);
    (rollerSeparation(intermediateCentre, mid) < 0.0 ? lo : hi) = mid;
  }
  return hi;
}

std::vector<Vec2> leverOutline(double angleDeg) {
  static const std::vector<Vec2> rest = restOutline();
  std::vector<Vec2> points;
  points.reserve(rest.size());
  for (Vec2 p : rest) points.push_back(rotatedAbout(p, params::kLeverPivot, angleDeg));
  return points;
}

}  // namespace framegen
