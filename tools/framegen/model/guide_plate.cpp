/*
 * Builds the guide path once from the ramp table, then derives the rest from PathPoint: the
 * tangent by central difference, the outward normal from the tangent, and the working surface as
 * the path offset by the intermediate roller's radius. Sampled outlines step over plate travel and
 * convert it to world travel, so one plate shape turns with each set.
 */
#include "model/guide_plate.h"

#include <vector>

#include "model/bspline.h"
#include "model/mechanism_params.h"

namespace framegen {
namespace {

constexpr double kDerivativeStepDeg = 0.001;

std::vector<double> RampControls() {
  // Two zero controls let the ramp leave the arc with no step in slope or curvature.
  std::vector<double> controls{0.0, 0.0};
  // Controls are running sums of the steps after the two zeros: 0, 0, 1.1477, 2.1755, and so on.
  double depth = 0.0;
  for (double step : params::kRampSteps) {
    depth += step;
    controls.push_back(depth);
  }
  return controls;
}

}  // namespace

GuidePlate::GuidePlate(double turn_deg) : turn_deg_(turn_deg) {}

double GuidePlate::depth(double world_travel_deg) const {
  // World travel plus the turn gives plate travel, so the ramp moves with the plate while the
  // table is built only once.
  static const std::vector<double> kControls = RampControls();
  return RampBSpline(kControls, params::kRampStartDeg, params::kRampKnotSpacingDeg,
                     world_travel_deg + turn_deg_);
}

Vec2 GuidePlate::PathPoint(double world_travel_deg) const {
  return params::kLeverRollerRest + (params::kArcRadius - depth(world_travel_deg)) *
                                        UnitAt(params::kRestDirectionDeg - world_travel_deg);
}

Vec2 GuidePlate::PathTangent(double world_travel_deg) const {
  const double h = kDerivativeStepDeg;
  return (1.0 / (2.0 * h)) * (PathPoint(world_travel_deg + h) - PathPoint(world_travel_deg - h));
}

Vec2 GuidePlate::TowardsSurface(double world_travel_deg) const {
  Vec2 n = Normalized(Perp(PathTangent(world_travel_deg)));
  // Flip the normal when it points back towards the rest axle, so it always faces outward from the
  // path.
  if (Dot(n, PathPoint(world_travel_deg) - params::kLeverRollerRest) < 0.0) n = -1.0 * n;
  return n;
}

Vec2 GuidePlate::SurfacePoint(double world_travel_deg) const {
  return PathPoint(world_travel_deg) +
         params::kIntermediateRadius * TowardsSurface(world_travel_deg);
}

std::vector<Vec2> GuidePlate::WorkingSurface(int samples) const {
  std::vector<Vec2> points;
  for (int i = 0; i <= samples; ++i) {
    const double plate =
        params::kPlateTravelMin + (params::kPlateTravelMax - params::kPlateTravelMin) * i / samples;
    points.push_back(SurfacePoint(WorldTravel(plate)));
  }
  return points;
}

std::vector<Vec2> GuidePlate::outline(int samples) const {
  std::vector<Vec2> points = WorkingSurface(samples);
  for (int i = samples; i >= 0; --i) {
    const double plate =
        params::kPlateTravelMin + (params::kPlateTravelMax - params::kPlateTravelMin) * i / samples;
    const double travel = WorldTravel(plate);
    // The back face lies a plate thickness further out and is walked from max to min to close the
    // loop.
    points.push_back(SurfacePoint(travel) + params::kPlateThickness * TowardsSurface(travel));
  }
  return points;
}

}  // namespace framegen
