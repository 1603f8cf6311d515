/*
 * Measures signed gaps in pixels between the parts in one frame: positive values mean the parts
 * are apart, negative values mean they overlap. Shapes are compared as sampled polygons or
 * polylines, while a circle is treated as its centre's distance less its radius. MeasureGaps
 * collects three contact gaps for the intermediate roller and a list of named clearances sorted
 * tightest first.
 */
#include "model/clearance.h"

#include <algorithm>
#include <limits>

#include "model/lever.h"
#include "model/mechanism_params.h"

namespace framegen {
namespace {

// Contact gaps use a fine cam outline, clearances a coarser one; the plate outline uses a quarter
// of the working-surface sample count, 1000.
constexpr int kContactSamples = 7200;
constexpr int kClearanceSamples = 720;
constexpr int kPlateSamples = 4000;

double DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  // The projection parameter is clamped to 0..1, so points beyond either end measure to the nearer
  // endpoint.
  const double t = std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0, 1.0);
  return Length(p - (a + t * ab));
}

double DistanceToPolygonEdge(Vec2 p, const std::vector<Vec2>& polygon) {
  // Appending the first vertex adds the closing edge to the distance check.
  std::vector<Vec2> closed = polygon;
  closed.push_back(polygon.front());
  return DistanceToPolyline(p, closed);
}

}  // namespace

double DistanceToPolyline(Vec2 p, const std::vector<Vec2>& polyline) {
  // With fewer than two points no segment exists, and the result stays infinity.
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
    best = std::min(best, DistanceToSegment(p, polyline[i], polyline[i + 1]));
  }
  return best;
}

bool InsidePolygon(Vec2 p, const std::vector<Vec2>& polygon) {
  bool inside = false;
  // Even-odd ray casting towards +x, with j trailing i so each pair forms an edge; the y test
  // skips horizontal edges before the division is reached.
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Vec2 a = polygon[i];
    const Vec2 b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

double CircleToPolygon(Vec2 centre, double radius, const std::vector<Vec2>& polygon) {
  const double edge = DistanceToPolygonEdge(centre, polygon);
  // A centre 3 px inside an edge with radius 5 gives -8; a centre 3 px outside gives -2.
  return InsidePolygon(centre, polygon) ? -edge - radius : edge - radius;
}

// Only vertices are tested against the other polygon's edges; if any vertex lies inside the other
// polygon, the smallest distance is returned negated as a depth.
double PolygonToPolygon(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  double best = std::numeric_limits<double>::infinity();
  bool overlap = false;
  for (Vec2 p : a) {
    best = std::min(best, DistanceToPolygonEdge(p, b));
    overlap = overlap || InsidePolygon(p, b);
  }
  for (Vec2 p : b) {
    best = std::min(best, DistanceToPolygonEdge(p, a));
    overlap = overlap || InsidePolygon(p, a);
  }
  return overlap ? -best : best;
}

FrameGaps MeasureGaps(const Mechanism& mechanism, const FrameState& state) {
  const Cam& cam = mechanism.cam();
  const GuidePlate& plate = mechanism.guide(state.set);
  const double ri = params::kIntermediateRadius;
  const double rl = params::kLeverRollerRadius;

  FrameGaps gaps;
  // The cam contact is signed, while the guide contact is an unsigned distance to the working
  // surface less the radius, so it cannot tell which side the roller is on.
  gaps.cam_contact =
      CircleToPolygon(state.intermediate, ri, cam.outline(state.cam_deg, kContactSamples));
  gaps.guide_contact =
      DistanceToPolyline(state.intermediate, plate.WorkingSurface(kPlateSamples)) - ri;
  // Centre distance less both radii: zero means the two rollers touch.
  gaps.roller_contact = Length(state.intermediate - state.lever_roller) - ri - rl;

  const std::vector<Vec2> cam_shape = cam.outline(state.cam_deg, kClearanceSamples);
  const std::vector<Vec2> plate_shape = plate.outline(kPlateSamples / 4);
  const std::vector<Vec2> lever_shape = LeverOutline(state.lever_deg);
  // The cam sweeps its whole disc between frames, so the plate must clear all of it.
  const double swept_disc = CircleToPolygon(cam.centre(), cam.MaxRadius(), plate_shape);
  // The cam disc against the plate uses the largest radius over the whole turn, not the current
  // outline.
  gaps.clearances = {
      {"cam-plate", PolygonToPolygon(cam_shape, plate_shape)},
      {"cam disc-plate", swept_disc},
      {"cam-lever roller", CircleToPolygon(state.lever_roller, rl, cam_shape)},
      {"cam-lever", PolygonToPolygon(cam_shape, lever_shape)},
      {"roller-lever", CircleToPolygon(state.intermediate, ri, lever_shape)},
      {"lever roller-plate", CircleToPolygon(state.lever_roller, rl, plate_shape)},
      {"lever-plate", PolygonToPolygon(lever_shape, plate_shape)},
  };
  // Sorted ascending so the tightest clearance comes first; std::sort is not stable, so the order
  // of equal gaps is unspecified.
  std::sort(gaps.clearances.begin(), gaps.clearances.end(),
            [](const Clearance& a, const Clearance& b) { return a.gap_px < b.gap_px; });
  return gaps;
}

}  // namespace framegen
