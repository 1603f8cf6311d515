#include "model/guide_plate.h"

#include <vector>

#include "model/bspline.h"
#include "model/mechanism_params.h"

namespace framegen {
namespace {

constexpr double kDerivativeStepDeg = 0.001;

std::vector<double> rampControls() {
  // Two zero controls let the ramp leave the arc with no step in slope or curvature.
  std::vector<double> controls{0.0, 0.0};
  double depth = 0.0;
  for (double step : params::kRampSteps) {
    depth += step;
    controls.push_back(depth);
  }
  return controls;
}

}  // namespace

GuidePlate::GuidePlate(double turnDeg) : turnDeg_(turnDeg) {}

double GuidePlate::depth(double worldTravelDeg) const {
  static const std::vector<double> controls = rampControls();
  return rampBSpline(controls, params::kRampStartDeg, params::kRampKnotSpacingDeg,
                     worldTravelDeg + turnDeg_);
}

Vec2 GuidePlate::pathPoint(double worldTravelDeg) const {
  return params::kLeverRollerRest + (params::kArcRadius - depth(worldTravelDeg)) *
                                        unitAt(params::kRestDirectionDeg - worldTravelDeg);
}

Vec2 GuidePlate::pathTangent(double worldTravelDeg) const {
  const double h = kDerivativeStepDeg;
  return (1.0 / (2.0 * h)) * (pathPoint(worldTravelDeg + h) - pathPoint(worldTravelDeg - h));
}

Vec2 GuidePlate::towardsSurface(double worldTravelDeg) const {
  Vec2 n = normalized(perp(pathTangent(worldTravelDeg)));
  if (dot(n, pathPoint(worldTravelDeg) - params::kLeverRollerRest) < 0.0) n = -1.0 * n;
  return n;
}

Vec2 GuidePlate::surfacePoint(double worldTravelDeg) const {
  return pathPoint(worldTravelDeg) + params::kIntermediateRadius * towardsSurface(worldTravelDeg);
}

std::vector<Vec2> GuidePlate::workingSurface(int samples) const {
  std::vector<Vec2> points;
  for (int i = 0; i <= samples; ++i) {
    const double plate =
        params::kPlateTravelMin + (params::kPlateTravelMax - params::kPlateTravelMin) * i / samples;
    points.push_back(surfacePoint(worldTravel(plate)));
  }
  return points;
}

std::vector<Vec2> GuidePlate::outline(int samples) const {
  std::vector<Vec2> points = workingSurface(samples);
  for (int i = samples; i >= 0; --i) {
    const double plate =
        params::kPlateTravelMin + (params::kPlateTravelMax - params::kPlateTravelMin) * i / samples;
    const double travel = worldTravel(plate);
    points.push_back(surfacePoint(travel) + params::kPlateThickness * towardsSurface(travel));
  }
  return points;
}

}  // namespace framegen
