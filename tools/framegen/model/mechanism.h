#pragma once

#include <array>
#include <vector>

#include "model/cam.h"
#include "model/guide_plate.h"
#include "model/vec2.h"

namespace framegen {

// Everything that decides one frame's picture, solved from the cam angle alone.
struct FrameState {
  int set = 0;
  int frame = 0;
  double camDeg = 0.0;
  double lobeTravelDeg = 0.0;  // roller travel the cam alone would give
  double travelDeg = 0.0;      // roller travel on this set's guide
  double pitchParamDeg = 0.0;  // where on the cam's pitch curve the roller sits
  Vec2 intermediate;           // intermediate roller centre
  double leverDeg = 0.0;
  Vec2 leverRoller;
  Vec2 adjuster;
  double adjusterDisplacement = 0.0;  // pixels, downwards positive
  // Rolling without slip on the guide plate; the ball cage follows at its epicyclic rate.
  double rollerTurnDeg = 0.0;
  double cageTurnDeg = 0.0;
};

class Mechanism {
 public:
  Mechanism();

  const Cam& cam() const { return cam_; }
  const GuidePlate& guide(int set) const { return guides_.at(static_cast<std::size_t>(set)); }

  // Solves one revolution by following the roller continuously from rest in small cam steps,
  // so the branch where the pitch curve meets the guide path never jumps. Returns the 18
  // frames followed by the state after a full turn, which must equal frame 0.
  std::vector<FrameState> solveCycle(int set) const;
  std::vector<FrameState> solveFrames(int set) const;

 private:
  Cam cam_;
  std::vector<GuidePlate> guides_;
};

// Ball-cage turn for a given outer-ring turn with the inner ring held still.
double cageTurnFor(double rollerTurnDeg);

// Outer-ring turn, in degrees, when the roller centre moves along the guide path between two
// travels while rolling without slip on the plate's working surface.
double rollingTurnDeg(const GuidePlate& guide, double fromTravelDeg, double toTravelDeg);

}  // namespace framegen
