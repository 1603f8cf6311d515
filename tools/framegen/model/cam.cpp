/*
 * Builds the cam from a lobe-travel spline and answers geometry queries about it. The constructor
 * places the centre so the base circle meets the roller at rest, then scans the surface for the
 * largest radius. Every query then recomputes the chain LobeTravelDeg, ArcPoint, PitchPoint, with
 * tangent and curvature taken by finite differences, outward normal, SurfacePoint and outline;
 * only centre_ and maxRadius_ are stored.
 */
#include "model/cam.h"

#include <algorithm>

#include "model/bspline.h"
#include "model/mechanism_params.h"

namespace framegen {
namespace {

// The step for the central differences: 0.01 degree of psi.
constexpr double kDerivativeStepDeg = 0.01;
// 7200 samples check the surface every 0.05 degree.
constexpr int kRadiusSurveySamples = 7200;

// One knot per kLobeKnotSpacingDeg round the full circle, truncated; every control outside the
// copied window stays zero, which is the base circle.
std::vector<double> LobeControlsRoundTheCam() {
  const auto knots = static_cast<std::size_t>(360.0 / params::kLobeKnotSpacingDeg);
  std::vector<double> controls(knots, 0.0);
  std::copy(params::kLobeControls.begin(), params::kLobeControls.end(),
            controls.begin() + params::kLobeFirstControl);
  return controls;
}

const std::vector<double>& LobeControls() {
  // Built once, on first use, and shared by every Cam.
  static const std::vector<double> kControls = LobeControlsRoundTheCam();
  return kControls;
}

}  // namespace

Cam::Cam() {
  const Vec2 rest_contact =
      params::kLeverRollerRest + params::kArcRadius * UnitAt(params::kRestDirectionDeg);
  // The cam's normal at the rest contact is the arc's tangent tilted towards the guide.
  const double normal_deg = params::kRestDirectionDeg + 90.0 + params::kCamNormalTiltDeg;
  // The centre lies the base radius plus the roller radius from the rest roller centre, so at rest
  // the roller just touches the base circle.
  centre_ =
      rest_contact + (params::kCamBaseRadius + params::kIntermediateRadius) * UnitAt(normal_deg);
  // The scan must come after centre_ is set, because SurfacePoint reaches PitchPoint, which
  // subtracts centre_.
  for (int i = 0; i < kRadiusSurveySamples; ++i) {
    const double psi = 360.0 * i / kRadiusSurveySamples;
    maxRadius_ = std::max(maxRadius_, Length(SurfacePoint(psi)));
  }
}

double Cam::LobeTravelDeg(double cam_deg) const {
  return PeriodicBSpline(LobeControls(), 360.0, cam_deg);
}

Vec2 Cam::ArcPoint(double cam_deg) const {
  return params::kLeverRollerRest +
         params::kArcRadius * UnitAt(params::kRestDirectionDeg - LobeTravelDeg(cam_deg));
}

Vec2 Cam::PitchPoint(double psi_deg) const {
  // The roller sits at arcPoint(psi) when the cam has turned by psi; undo that turn.
  return Rotated(ArcPoint(psi_deg) - centre_, -psi_deg);
}

Vec2 Cam::PitchTangent(double psi_deg) const {
  const double h = kDerivativeStepDeg;
  // The central difference gives the tangent in pixels per degree of psi.
  return (1.0 / (2.0 * h)) * (PitchPoint(psi_deg + h) - PitchPoint(psi_deg - h));
}

double Cam::PitchCurvature(double psi_deg) const {
  const double h = kDerivativeStepDeg;
  const Vec2 before = PitchPoint(psi_deg - h);
  const Vec2 at = PitchPoint(psi_deg);
  const Vec2 after = PitchPoint(psi_deg + h);
  const Vec2 d1 = (1.0 / (2.0 * h)) * (after - before);
  // The second difference feeds the curvature cross(d1, d2) / speed³, whose sign is flipped here.
  const Vec2 d2 = (1.0 / (h * h)) * (after - 2.0 * at + before);
  const double speed = Length(d1);
  // psi runs anticlockwise on screen, so a convex curve turns with negative cross product.
  return -Cross(d1, d2) / (speed * speed * speed);
}

Vec2 Cam::OutwardNormal(double psi_deg) const {
  Vec2 n = Normalized(Perp(PitchTangent(psi_deg)));
  // Perp may point either way, so it is flipped away from the cam centre; this assumes the pitch
  // curve encloses the centre.
  if (Dot(n, PitchPoint(psi_deg)) < 0.0) n = -1.0 * n;
  return n;
}

Vec2 Cam::SurfacePoint(double psi_deg) const {
  // The surface lies one roller radius inside the pitch curve along the outward normal.
  return PitchPoint(psi_deg) - params::kIntermediateRadius * OutwardNormal(psi_deg);
}

Vec2 Cam::WorldPitch(double psi_deg, double cam_deg) const {
  return centre_ + Rotated(PitchPoint(psi_deg), cam_deg);
}

std::vector<Vec2> Cam::outline(double cam_deg, int samples) const {
  std::vector<Vec2> points;
  points.reserve(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    const double psi = 360.0 * i / samples;
    // Points are spaced evenly in psi, not in arc length, and are rotated to cam_deg before being
    // moved to the cam centre.
    points.push_back(centre_ + Rotated(SurfacePoint(psi), cam_deg));
  }
  return points;
}

}  // namespace framegen
