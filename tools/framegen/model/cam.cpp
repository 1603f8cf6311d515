#include "model/cam.h"

#include <algorithm>

#include "model/bspline.h"
#include "model/mechanism_params.h"

namespace framegen {
namespace {

constexpr double kDerivativeStepDeg = 0.01;
constexpr int kRadiusSurveySamples = 7200;

std::vector<double> lobeControlsRoundTheCam() {
  const auto knots = static_cast<std::size_t>(360.0 / params::kLobeKnotSpacingDeg);
  std::vector<double> controls(knots, 0.0);
  std::copy(params::kLobeControls.begin(), params::kLobeControls.end(),
            controls.begin() + params::kLobeFirstControl);
  return controls;
}

const std::vector<double>& lobeControls() {
  static const std::vector<double> controls = lobeControlsRoundTheCam();
  return controls;
}

}  // namespace

Cam::Cam() {
  const Vec2 restContact =
      params::kLeverRollerRest + params::kArcRadius * unitAt(params::kRestDirectionDeg);
  // The cam's normal at the rest contact is the arc's tangent tilted towards the guide.
  const double normalDeg = params::kRestDirectionDeg + 90.0 + params::kCamNormalTiltDeg;
  centre_ =
      restContact + (params::kCamBaseRadius + params::kIntermediateRadius) * unitAt(normalDeg);
  for (int i = 0; i < kRadiusSurveySamples; ++i) {
    const double psi = 360.0 * i / kRadiusSurveySamples;
    maxRadius_ = std::max(maxRadius_, length(surfacePoint(psi)));
  }
}

double Cam::lobeTravelDeg(double camDeg) const {
  return periodicBSpline(lobeControls(), 360.0, camDeg);
}

Vec2 Cam::arcPoint(double camDeg) const {
  return params::kLeverRollerRest +
         params::kArcRadius * unitAt(params::kRestDirectionDeg - lobeTravelDeg(camDeg));
}

Vec2 Cam::pitchPoint(double psiDeg) const {
  // The roller sits at arcPoint(psi) when the cam has turned by psi; undo that turn.
  return rotated(arcPoint(psiDeg) - centre_, -psiDeg);
}

Vec2 Cam::pitchTangent(double psiDeg) const {
  const double h = kDerivativeStepDeg;
  return (1.0 / (2.0 * h)) * (pitchPoint(psiDeg + h) - pitchPoint(psiDeg - h));
}

double Cam::pitchCurvature(double psiDeg) const {
  const double h = kDerivativeStepDeg;
  const Vec2 before = pitchPoint(psiDeg - h);
  const Vec2 at = pitchPoint(psiDeg);
  const Vec2 after = pitchPoint(psiDeg + h);
  const Vec2 d1 = (1.0 / (2.0 * h)) * (after - before);
  const Vec2 d2 = (1.0 / (h * h)) * (after - 2.0 * at + before);
  const double speed = length(d1);
  // psi runs anticlockwise on screen, so a convex curve turns with negative cross product.
  return -cross(d1, d2) / (speed * speed * speed);
}

Vec2 Cam::outwardNormal(double psiDeg) const {
  Vec2 n = normalized(perp(pitchTangent(psiDeg)));
  if (dot(n, pitchPoint(psiDeg)) < 0.0) n = -1.0 * n;
  return n;
}

Vec2 Cam::surfacePoint(double psiDeg) const {
  return pitchPoint(psiDeg) - params::kIntermediateRadius * outwardNormal(psiDeg);
}

Vec2 Cam::worldPitch(double psiDeg, double camDeg) const {
  return centre_ + rotated(pitchPoint(psiDeg), camDeg);
}

std::vector<Vec2> Cam::outline(double camDeg, int samples) const {
  std::vector<Vec2> points;
  points.reserve(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    const double psi = 360.0 * i / samples;
    points.push_back(centre_ + rotated(surfacePoint(psi), camDeg));
  }
  return points;
}

}  // namespace framegen
