// Checks of the individual parts' geometry that the frame-level tests would only catch
// indirectly.

#include <gtest/gtest.h>

#include <vector>

#include "model/bspline.h"
#include "model/clearance.h"
#include "model/guide_plate.h"
#include "model/lever.h"
#include "model/mechanism.h"
#include "model/mechanism_params.h"

namespace framegen {
namespace {

constexpr double kTolerancePx = 0.01;

TEST(Geometry, CamPitchCurveHasNoCusp) {
  // Where the pitch curve is convex, a radius below the roller's would fold the cam surface
  // into a cusp. Sampled finely because the spline knots are where near-cusps hide.
  const Cam cam;
  constexpr int kSteps = 36000;  // every 0.01 degree
  for (int i = 0; i < kSteps; ++i) {
    const double psi = 360.0 * i / kSteps;
    const double k = cam.PitchCurvature(psi);
    if (k > 0.0) {
      ASSERT_GT(1.0 / k, params::kIntermediateRadius) << "psi " << psi;
    }
  }
}

TEST(Geometry, CamSurfaceKeepsTheRollerRadiusFromThePitchCurve) {
  // An undercut offset would bring some of the surface closer than the roller radius.
  const Cam cam;
  const std::vector<Vec2> surface = cam.outline(0.0, 7200);
  std::vector<Vec2> shifted;
  shifted.reserve(surface.size());
  for (const Vec2& p : surface) shifted.push_back(p - cam.centre());
  for (int half_degrees = 0; half_degrees < 720; ++half_degrees) {
    const double psi = 0.5 * half_degrees;
    const double d = DistanceToPolyline(cam.PitchPoint(psi), shifted);
    ASSERT_GT(d, params::kIntermediateRadius - kTolerancePx) << "psi " << psi;
  }
}

TEST(Geometry, RollerFitsTheGuideAllAlongItsPath) {
  for (int set = 0; set < params::kSetCount; ++set) {
    const GuidePlate plate(params::kPlateTurnDeg[static_cast<std::size_t>(set)]);
    const std::vector<Vec2> surface = plate.WorkingSurface(4000);
    const double first = params::kPlateTravelMin + 1.0;
    const double last = params::kPlateTravelMax - 1.0;
    for (int step = 0; first + 0.05 * step < last; ++step) {
      const double t = first + 0.05 * step;
      const Vec2 centre = plate.PathPoint(plate.WorldTravel(t));
      ASSERT_GT(DistanceToPolyline(centre, surface), params::kIntermediateRadius - kTolerancePx)
          << "set " << set << " plate travel " << t;
    }
  }
}

TEST(Geometry, SettingsTurnTheWholePlateAboutTheLeverRollerAxle) {
  // Set 1 is set 0 turned clockwise, set 2 anticlockwise, about the axle's rest position.
  struct Case {
    int set;
    double clockwise_deg;
  };
  const std::vector<Case> cases{{1, 10.0}, {2, -6.8}};
  const auto base = GuidePlate(params::kPlateTurnDeg[0]).outline(200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    const auto turned =
        GuidePlate(params::kPlateTurnDeg[static_cast<std::size_t>(c.set)]).outline(200);
    ASSERT_EQ(turned.size(), base.size());
    for (std::size_t i = 0; i < base.size(); ++i) {
      const Vec2 expected = RotatedAbout(base[i], params::kLeverRollerRest, c.clockwise_deg);
      ASSERT_NEAR(Length(turned[i] - expected), 0.0, 1e-6) << "point " << i;
    }
  }
}

TEST(Geometry, RollingRoundTheLostMotionArc) {
  // On the arc the centre circles the axle at the arc radius inside the plate, so the ring
  // turns against its orbit by arc radius over roller radius.
  struct Case {
    double from;
    double to;
  };
  const std::vector<Case> cases{{0.0, 10.0}, {10.0, 0.0}, {-5.0, 5.0}, {2.0, 2.5}};
  const GuidePlate plate(params::kPlateTurnDeg[2]);  // its ramp starts furthest along
  for (const Case& c : cases) {
    const double expected = (c.to - c.from) * params::kArcRadius / params::kIntermediateRadius;
    EXPECT_NEAR(RollingTurnDeg(plate, c.from, c.to), expected, 1e-6) << c.from << " to " << c.to;
  }
}

TEST(Geometry, LeverFollowsTheRollerOnlyOnceTheLashIsTaken) {
  struct Case {
    double distance_from_rest_axle;
    bool turns;
  };
  const double touching = params::kIntermediateRadius + params::kLeverRollerRadius;
  const std::vector<Case> cases{{params::kArcRadius, false},
                                {touching + 0.001, false},
                                {touching - 0.5, true},
                                {touching - 6.0, true}};
  const Vec2 direction = UnitAt(params::kRestDirectionDeg - 20.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance_from_rest_axle);
    const Vec2 centre = params::kLeverRollerRest + c.distance_from_rest_axle * direction;
    const double angle = LeverAngleFor(centre);
    EXPECT_EQ(angle > 0.0, c.turns);
    if (c.turns) {
      EXPECT_NEAR(Length(centre - LeverPoseAt(angle).roller), touching, 1e-9);
    }
  }
}

TEST(Geometry, SplinesJoinSmoothly) {
  const std::vector<double> controls{0.0, 1.0, 4.0, 2.0, -1.0, 3.0};
  constexpr double kPeriod = 60.0;
  constexpr double kEps = 1e-7;
  // Periodic: no step across the wrap or at any knot.
  for (std::size_t knot = 0; knot <= controls.size(); ++knot) {
    const double u = kPeriod * static_cast<double>(knot) / static_cast<double>(controls.size());
    EXPECT_NEAR(PeriodicBSpline(controls, kPeriod, u - kEps),
                PeriodicBSpline(controls, kPeriod, u + kEps), 1e-5)
        << "knot " << u;
  }
  EXPECT_DOUBLE_EQ(PeriodicBSpline(std::vector<double>(6, 2.5), kPeriod, 17.0), 2.5);
  // Ramp: flat before its start, leaves with zero value and slope, and keeps its last slope.
  const std::vector<double> ramp{0.0, 0.0, 1.0, 2.0, 3.0};
  EXPECT_EQ(RampBSpline(ramp, 10.0, 2.0, 9.0), 0.0);
  EXPECT_NEAR(RampBSpline(ramp, 10.0, 2.0, 10.0 + kEps), 0.0, 1e-12);
  EXPECT_NEAR(RampBSpline(ramp, 10.0, 2.0, 40.0) - RampBSpline(ramp, 10.0, 2.0, 38.0), 1.0, 1e-9);
}

}  // namespace
}  // namespace framegen
