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
  double pitchParamDeg;
  double travelDeg;
};

// Finds where the turned pitch curve meets the guide path, starting from the previous
// contact so that the solution is followed continuously.
Contact solveContact(const Cam& cam, const GuidePlate& guide, double camDeg, Contact guess) {
  Contact c = guess;
  for (int i = 0; i < kNewtonIterations; ++i) {
    auto residual = [&](double psi, double travel) {
      return cam.worldPitch(psi, camDeg) - guide.pathPoint(travel);
    };
    const Vec2 f = residual(c.pitchParamDeg, c.travelDeg);
    if (length(f) < kNewtonTolerancePx) return c;
    const double h = kJacobianStepDeg;
    const Vec2 dPsi = (1.0 / h) * (residual(c.pitchParamDeg + h, c.travelDeg) - f);
    const Vec2 dTravel = (1.0 / h) * (residual(c.pitchParamDeg, c.travelDeg + h) - f);
    const double det = cross(dPsi, dTravel);
    c.pitchParamDeg -= cross(f, dTravel) / det;
    c.travelDeg -= cross(dPsi, f) / det;
  }
  if (length(cam.worldPitch(c.pitchParamDeg, camDeg) - guide.pathPoint(c.travelDeg)) > 1e-6) {
    throw std::runtime_error("roller contact did not converge");
  }
  return c;
}

FrameState stateAt(const Cam& cam, const GuidePlate& guide, double camDeg, Contact contact) {
  FrameState s;
  s.camDeg = camDeg;
  s.lobeTravelDeg = cam.lobeTravelDeg(camDeg);
  s.travelDeg = contact.travelDeg;
  s.pitchParamDeg = contact.pitchParamDeg;
  s.intermediate = guide.pathPoint(contact.travelDeg);
  const LeverPose pose = leverPose(leverAngleFor(s.intermediate));
  s.leverDeg = pose.angleDeg;
  s.leverRoller = pose.roller;
  s.adjuster = pose.adjuster;
  s.adjusterDisplacement = pose.adjuster.y - params::kAdjusterRest.y;
  return s;
}

}  // namespace

double cageTurnFor(double rollerTurnDeg) {
  // A ball's centre moves at the mean of its two raceways' surface speeds.
  return rollerTurnDeg * bearing_shape::kOuterRaceway /
         (bearing_shape::kOuterRaceway + bearing_shape::kInnerRaceway);
}

double rollingTurnDeg(const GuidePlate& guide, double fromTravelDeg, double toTravelDeg) {
  // No slip at the plate: the ring's contact point is still, so its turn rate is the centre's
  // speed along the surface tangent over the radius (the plate does not move).
  auto rate = [&](double travel) {
    const Vec2 tangent = perp(guide.towardsSurface(travel));
    return -dot(guide.pathTangent(travel), tangent) / params::kIntermediateRadius;
  };
  const double h = (toTravelDeg - fromTravelDeg) / kRollingIntervals;
  if (h == 0.0) return 0.0;
  double sum = rate(fromTravelDeg) + rate(toTravelDeg);
  for (int i = 1; i < kRollingIntervals; ++i) {
    sum += (i % 2 == 1 ? 4.0 : 2.0) * rate(fromTravelDeg + i * h);
  }
  // The tangent is per degree of travel, so the integral is already in radians.
  return degrees(sum * h / 3.0);
}

Mechanism::Mechanism() {
  for (double turn : params::kPlateTurnDeg) guides_.emplace_back(turn);
}

std::vector<FrameState> Mechanism::solveCycle(int set) const {
  const GuidePlate& plate = guide(set);
  std::vector<FrameState> states;
  Contact contact{0.0, 0.0};
  double rollerTurn = 0.0;
  const int steps = params::kFramesPerSet * kSubstepsPerFrame;
  for (int step = 0; step <= steps; ++step) {
    const double camDeg = params::kCamStepDeg * step / kSubstepsPerFrame;
    const Contact next = solveContact(cam_, plate, camDeg, contact);
    rollerTurn += rollingTurnDeg(plate, contact.travelDeg, next.travelDeg);
    contact = next;
    if (step % kSubstepsPerFrame == 0) {
      FrameState s = stateAt(cam_, plate, camDeg, contact);
      s.set = set;
      s.frame = (step / kSubstepsPerFrame) % params::kFramesPerSet;
      s.rollerTurnDeg = rollerTurn;
      s.cageTurnDeg = cageTurnFor(rollerTurn);
      states.push_back(s);
    }
  }
  return states;
}

std::vector<FrameState> Mechanism::solveFrames(int set) const {
  std::vector<FrameState> states = solveCycle(set);
  states.pop_back();
  return states;
}

}  // namespace framegen
