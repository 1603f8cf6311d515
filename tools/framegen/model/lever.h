#pragma once

#include <vector>

#include "model/vec2.h"

namespace framegen {

// Outline of the rocker lever at rest; drawing and clearance checks share it.
namespace lever_shape {
inline constexpr double kPivotBossRadius = 20.0;
inline constexpr double kEndBossRadius = 16.0;
inline constexpr double kBarTop = 229.0;
inline constexpr double kBarBottom = 251.0;
// The web that carries the roller axle stays inside the lever roller's disc at the top, so
// only the lever roller itself can meet the intermediate roller.
inline constexpr double kWebAxleRadius = 8.0;
inline constexpr double kWebFootHalfWidth = 26.0;
}  // namespace lever_shape

struct LeverPose {
  double angle_deg = 0.0;  // clockwise about the pivot, zero at rest
  Vec2 roller;             // lever roller axle
  Vec2 adjuster;           // adjuster axis where it passes through the lever's right end
};

LeverPose LeverPoseAt(double angle_deg);

// The lever rests until the intermediate roller reaches the lever roller, then turns just far
// enough to keep the two rollers touching.
double LeverAngleFor(Vec2 intermediate_centre);

std::vector<Vec2> LeverOutline(double angle_deg);

}  // namespace framegen
