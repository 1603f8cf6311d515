#pragma once

#include <vector>

#include "model/vec2.h"

namespace framegen {

// The guide plate holds the intermediate roller's centre on a path about the lever roller's
// rest axle: a lost-motion arc at the rest distance, then a ramp that draws the roller in
// towards the lever roller. Its working surface is that path's outer offset by the roller
// radius. Each set turns the whole plate about the lever roller's rest axle.
class GuidePlate {
 public:
  explicit GuidePlate(double turnDeg);

  double turnDeg() const { return turnDeg_; }
  // Travel is measured about the lever roller's rest axle, anticlockwise positive, zero at the
  // roller's rest position; plate travel is the same measured on the plate before turning.
  double worldTravel(double plateTravelDeg) const { return plateTravelDeg - turnDeg_; }
  double depth(double worldTravelDeg) const;

  // Roller centre on the path.
  Vec2 pathPoint(double worldTravelDeg) const;
  Vec2 pathTangent(double worldTravelDeg) const;
  // Unit normal from the roller centre towards the working surface.
  Vec2 towardsSurface(double worldTravelDeg) const;
  Vec2 surfacePoint(double worldTravelDeg) const;

  std::vector<Vec2> workingSurface(int samples) const;
  // Closed outline: working surface, then the back face in reverse.
  std::vector<Vec2> outline(int samples) const;

 private:
  double turnDeg_;
};

}  // namespace framegen
