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
  double cam_deg = 0.0;
  double lobe_travel_deg = 0.0;  // roller travel the cam alone would give
  double travel_deg = 0.0;       // roller travel on this set's guide
  double pitch_param_deg = 0.0;  // where on the cam's pitch curve the roller sits
  Vec2 intermediate;             // intermediate roller centre
  double lever_deg = 0.0;
  Vec2 lever_roller;
  Vec2 adjuster;
  double adjuster_displacement = 0.0;  // pixels, downwards positive
  // Rolling without slip on the guide plate; the ball cage follows at its epicyclic rate.
  double roller_turn_deg = 0.0;
  double cage_turn_deg = 0.0;
};

class Mechanism {
 public:
  Mechanism();

  const Cam& cam() const { return cam_; }
  const GuidePlate& guide(int set) const { return guides_.at(static_cast<std::size_t>(set)); }

  // Solves one revolution by following the roller continuously from rest in small cam steps,
  // so the branch where the pitch curve meets the guide path never jumps. Returns the 18
  // frames followed by the state after a full turn, which must equal frame 0.
  std::vector<FrameState> SolveCycle(int set) const;
  std::vector<FrameState> SolveFrames(int set) const;

 private:
  Cam cam_;
  std::vector<GuidePlate> guides_;
};

// Ball-cage turn for a given outer-ring turn with the inner ring held still.
double CageTurnFor(double roller_turn_deg);

// Outer-ring turn, in degrees, when the roller centre moves along the guide path between two
// travels while rolling without slip on the plate's working surface.
double RollingTurnDeg(const GuidePlate& guide, double from_travel_deg, double to_travel_deg);

}  // namespace framegen
