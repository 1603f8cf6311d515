#pragma once

#include <vector>

#include "model/vec2.h"

namespace framegen {

// The cam is generated from the path its roller must follow: on the lobe the intermediate
// roller's centre is carried round the lost-motion arc about the lever roller's rest axle by
// lobeTravelDeg(). Seen from the turning cam, that path is the pitch curve, and the cam's
// surface is the pitch curve's inner offset by the roller radius.
class Cam {
 public:
  Cam();

  Vec2 centre() const { return centre_; }
  // Roller travel about the lever roller's rest axle, anticlockwise positive; zero on the base
  // circle.
  double lobeTravelDeg(double camDeg) const;
  // Where the roller centre sits at this cam angle if the guide left it on the arc.
  Vec2 arcPoint(double camDeg) const;

  // Pitch curve and surface in the cam's own frame (cam at angle 0), relative to its centre;
  // psi runs once round the cam.
  Vec2 pitchPoint(double psiDeg) const;
  Vec2 pitchTangent(double psiDeg) const;
  // Signed curvature of the pitch curve, positive where it is convex.
  double pitchCurvature(double psiDeg) const;
  Vec2 surfacePoint(double psiDeg) const;

  // Pitch point psi once the cam has turned to camDeg, in frame pixels.
  Vec2 worldPitch(double psiDeg, double camDeg) const;
  // Closed outline of the cam at camDeg, in frame pixels.
  std::vector<Vec2> outline(double camDeg, int samples) const;
  double maxRadius() const { return maxRadius_; }

 private:
  Vec2 outwardNormal(double psiDeg) const;

  Vec2 centre_;
  double maxRadius_ = 0.0;
};

}  // namespace framegen
