#include "model/clearance.h"

#include <algorithm>
#include <limits>

#include "model/lever.h"
#include "model/mechanism_params.h"

namespace framegen {
namespace {

constexpr int kContactSamples = 7200;
constexpr int kClearanceSamples = 720;
constexpr int kPlateSamples = 4000;

double distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const double t = std::clamp(dot(p - a, ab) / dot(ab, ab), 0.0, 1.0);
  return length(p - (a + t * ab));
}

double distanceToPolygonEdge(Vec2 p, const std::vector<Vec2>& polygon) {
  std::vector<Vec2> closed = polygon;
  closed.push_back(polygon.front());
  return distanceToPolyline(p, closed);
}

}  // namespace

double distanceToPolyline(Vec2 p, const std::vector<Vec2>& polyline) {
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
    best = std::min(best, distanceToSegment(p, polyline[i], polyline[i + 1]));
  }
  return best;
}

bool insidePolygon(Vec2 p, const std::vector<Vec2>& polygon) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Vec2 a = polygon[i];
    const Vec2 b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

double circleToPolygon(Vec2 centre, double radius, const std::vector<Vec2>& polygon) {
  const double edge = distanceToPolygonEdge(centre, polygon);
  return insidePolygon(centre, polygon) ? -edge - radius : edge - radius;
}

double polygonToPolygon(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  double best = std::numeric_limits<double>::infinity();
  bool overlap = false;
  for (Vec2 p : a) {
    best = std::min(best, distanceToPolygonEdge(p, b));
    overlap = overlap || insidePolygon(p, b);
  }
  for (Vec2 p : b) {
    best = std::min(best, distanceToPolygonEdge(p, a));
    overlap = overlap || insidePolygon(p, a);
  }
  return overlap ? -best : best;
}

FrameGaps measureGaps(const Mechanism& mechanism, const FrameState& state) {
  const Cam& cam = mechanism.cam();
  const GuidePlate& plate = mechanism.guide(state.set);
  const double ri = params::kIntermediateRadius;
  const double rl = params::kLeverRollerRadius;

  FrameGaps gaps;
  gaps.camContact =
      circleToPolygon(state.intermediate, ri, cam.outline(state.camDeg, kContactSamples));
  gaps.guideContact =
      distanceToPolyline(state.intermediate, plate.workingSurface(kPlateSamples)) - ri;
  gaps.rollerContact = length(state.intermediate - state.leverRoller) - ri - rl;

  const std::vector<Vec2> camShape = cam.outline(state.camDeg, kClearanceSamples);
  const std::vector<Vec2> plateShape = plate.outline(kPlateSamples / 4);
  const std::vector<Vec2> leverShape = leverOutline(state.leverDeg);
  // The cam sweeps its whole disc between frames, so the plate must clear all of it.
  const double sweptDisc = circleToPolygon(cam.centre(), cam.maxRadius(), plateShape);
  gaps.clearances = {
      {"cam-plate", polygonToPolygon(camShape, plateShape)},
      {"cam disc-plate", sweptDisc},
      {"cam-lever roller", circleToPolygon(state.leverRoller, rl, camShape)},
      {"cam-lever", polygonToPolygon(camShape, leverShape)},
      {"roller-lever", circleToPolygon(state.intermediate, ri, leverShape)},
      {"lever roller-plate", circleToPolygon(state.leverRoller, rl, plateShape)},
      {"lever-plate", polygonToPolygon(leverShape, plateShape)},
  };
  std::sort(gaps.clearances.begin(), gaps.clearances.end(),
            [](const Clearance& a, const Clearance& b) { return a.gapPx < b.gapPx; });
  return gaps;
}

}  // namespace framegen
