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
  explicit GuidePlate(double turn_deg);

  // Travel is measured about the lever roller's rest axle, anticlockwise positive, zero at the
  // roller's rest position; plate travel is the same measured on the plate before turning.
  double WorldTravel(double plate_travel_deg) const { return plate_travel_deg - turn_deg_; }
  double depth(double world_travel_deg) const;

  // Roller centre on the path.
  Vec2 PathPoint(double world_travel_deg) const;
  Vec2 PathTangent(double world_travel_deg) const;
  // The normal, of length 1, from the roller centre towards the working surface.
  Vec2 TowardsSurface(double world_travel_deg) const;
  Vec2 SurfacePoint(double world_travel_deg) const;

  std::vector<Vec2> WorkingSurface(int samples) const;
  // Closed outline: working surface, then the back face in reverse.
  std::vector<Vec2> outline(int samples) const;

 private:
  double turn_deg_;
};

}  // namespace framegen
