#pragma once

#include <string>
#include <vector>

#include "model/mechanism.h"
#include "model/vec2.h"

namespace framegen {

// Signed distances: negative means one shape reaches inside the other.
double DistanceToPolyline(Vec2 p, const std::vector<Vec2>& polyline);
bool InsidePolygon(Vec2 p, const std::vector<Vec2>& polygon);
double CircleToPolygon(Vec2 centre, double radius, const std::vector<Vec2>& polygon);
double PolygonToPolygon(const std::vector<Vec2>& a, const std::vector<Vec2>& b);

struct Clearance {
  std::string between;
  double gap_px = 0.0;
};

struct FrameGaps {
  // Parts that are meant to touch: zero when they do (the rollers keep their lash at rest).
  double cam_contact = 0.0;
  double guide_contact = 0.0;
  double roller_contact = 0.0;
  // Every pair that must never touch, smallest first.
  std::vector<Clearance> clearances;
};

FrameGaps MeasureGaps(const Mechanism& mechanism, const FrameState& state);

}  // namespace framegen
