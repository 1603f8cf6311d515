#include "model/mechanism.h"

#include <cmath>
#include <stdexcept>

#include "model/bearing_shape.h"
#include "model/lever.h"
#include "model/mechanism_params.h"

namespace framegen {
namespace {

constexpr int kSubstepsPerFrame = 40;
constexpr int kNewtonIterations = 60;
constexpr double kNewtonTolerancePx = 1e-11;
constexpr double kJacobianStepDeg = 1e-6;
constexpr int kRollingIntervals = 16;  // Simpson intervals per substep

struct Contact {
  double pitch_param_deg;
  double travel_deg;
};

// Finds where the turned pitch curve meets the guide path, starting from the previous
// contact so that the solution is followed continuously.
Contact SolveContact(const Cam& cam, const GuidePlate& guide, double cam_deg, Contact guess) {
  Contact c = guess;
  for (int i = 0; i < kNewtonIterations; ++i) {
    auto residual = [&](double psi, double travel) {
      return cam.WorldPitch(psi, cam_deg) - guide.PathPoint(travel);
    };
    const Vec2 f = residual(c.pitch_param_deg, c.travel_deg);
    if (Length(f) < kNewtonTolerancePx) return c;
    const double h = kJacobianStepDeg;
    const Vec2 d_psi = (1.0 / h) * (residual(c.pitch_param_deg + h, c.travel_deg) - f);
    const Vec2 d_travel = (1.0 / h) * (residual(c.pitch_param_deg, c.travel_deg + h) - f);
    const double det = Cross(d_psi, d_travel);
    c.pitch_param_deg -= Cross(f, d_travel) / det;
    c.travel_deg -= Cross(d_psi, f) / det;
  }
  if (Length(cam.WorldPitch(c.pitch_param_deg, cam_deg) - guide.PathPoint(c.travel_deg)) > 1e-6) {
    throw std::runtime_error("roller contact did not converge");
  }
  return c;
}

FrameState StateAt(const Cam& cam, const GuidePlate& guide, double cam_deg, Contact contact) {
  FrameState s;
  s.cam_deg = cam_deg;
  s.lobe_travel_deg = cam.LobeTravelDeg(cam_deg);
  s.travel_deg = contact.travel_deg;
  s.pitch_param_deg = contact.pitch_param_deg;
  s.intermediate = guide.PathPoint(contact.travel_deg);
  const LeverPose pose = LeverPoseAt(LeverAngleFor(s.intermediate));
  s.lever_deg = pose.angle_deg;
  s.lever_roller = pose.roller;
  s.adjuster = pose.adjuster;
  s.adjuster_displacement = pose.adjuster.y - params::kAdjusterRest.y;
  return s;
}

}  // namespace

double CageTurnFor(double roller_turn_deg) {
  // A ball's centre moves at the mean of its two raceways' surface speeds.
  return roller_turn_deg * bearing_shape::kOuterRaceway /
         (bearing_shape::kOuterRaceway + bearing_shape::kInnerRaceway);
}

double RollingTurnDeg(const GuidePlate& guide, double from_travel_deg, double to_travel_deg) {
  // No slip at the plate: the ring's contact point is still, so its turn rate is the centre's
  // speed along the surface tangent over the radius (the plate does not move).
  auto rate = [&](double travel) {
    const Vec2 tangent = Perp(guide.TowardsSurface(travel));
    return -Dot(guide.PathTangent(travel), tangent) / params::kIntermediateRadius;
  };
  const double h = (to_travel_deg - from_travel_deg) / kRollingIntervals;
  if (h == 0.0) return 0.0;
  double sum = rate(from_travel_deg) + rate(to_travel_deg);
  for (int i = 1; i < kRollingIntervals; ++i) {
    sum += (i % 2 == 1 ? 4.0 : 2.0) * rate(from_travel_deg + i * h);
  }
  // The tangent is per degree of travel, so the integral is already in radians.
  return Degrees(sum * h / 3.0);
}

Mechanism::Mechanism() {
  for (double turn : params::kPlateTurnDeg) guides_.emplace_back(turn);
}

std::vector<FrameState> Mechanism::SolveCycle(int set) const {
  const GuidePlate& plate = guide(set);
  std::vector<FrameState> states;
  Contact contact{0.0, 0.0};
  double roller_turn = 0.0;
  const int steps = params::kFramesPerSet * kSubstepsPerFrame;
  for (int step = 0; step <= steps; ++step) {
    const double cam_deg = params::kCamStepDeg * step / kSubstepsPerFrame;
    const Contact next = SolveContact(cam_, plate, cam_deg, contact);
    roller_turn += RollingTurnDeg(plate, contact.travel_deg, next.travel_deg);
    contact = next;
    if (step % kSubstepsPerFrame == 0) {
      FrameState s = StateAt(cam_, plate, cam_deg, contact);
      s.set = set;
      s.frame = (step / kSubstepsPerFrame) % params::kFramesPerSet;
      s.roller_turn_deg = roller_turn;
      s.cage_turn_deg = CageTurnFor(roller_turn);
      states.push_back(s);
    }
  }
  return states;
}

std::vector<FrameState> Mechanism::SolveFrames(int set) const {
  std::vector<FrameState> states = SolveCycle(set);
  states.pop_back();
  return states;
}

}  // namespace framegen
