#pragma once

#include <string>
#include <vector>

#include "model/mechanism.h"
#include "model/vec2.h"

namespace framegen {

// Signed distances: negative means one shape reaches inside the other.
double distanceToPolyline(Vec2 p, const std::vector<Vec2>& polyline);
bool insidePolygon(Vec2 p, const std::vector<Vec2>& polygon);
double circleToPolygon(Vec2 centre, double radius, const std::vector<Vec2>& polygon);
double polygonToPolygon(const std::vector<Vec2>& a, const std::vector<Vec2>& b);

struct Clearance {
  std::string between;
  double gapPx = 0.0;
};

struct FrameGaps {
  // Parts that are meant to touch: zero when they do (the rollers keep their lash at rest).
  double camContact = 0.0;
  double guideContact = 0.0;
  double rollerContact = 0.0;
  // Every pair that must never touch, smallest first.
  std::vector<Clearance> clearances;
};

FrameGaps measureGaps(const Mechanism& mechanism, const FrameState& state);

}  // namespace framegen
