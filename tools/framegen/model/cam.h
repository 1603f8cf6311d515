#pragma once

#include <vector>

#include "model/vec2.h"

namespace framegen {

// The cam is generated from the path its roller must follow: on the lobe the intermediate
// roller's centre is carried round the lost-motion arc about the lever roller's rest axle by
// LobeTravelDeg(). Seen from the turning cam, that path is the pitch curve, and the cam's
// surface is the pitch curve's inner offset by the roller radius.
class Cam {
 public:
  Cam();

  Vec2 centre() const { return centre_; }
  // Roller travel about the lever roller's rest axle, anticlockwise positive; zero on the base
  // circle.
  double LobeTravelDeg(double cam_deg) const;
  // Where the roller centre sits at this cam angle if the guide left it on the arc.
  Vec2 ArcPoint(double cam_deg) const;

  // Pitch curve and surface in the cam's own frame (cam at angle 0), relative to its centre;
  // psi runs once round the cam.
  Vec2 PitchPoint(double psi_deg) const;
  Vec2 PitchTangent(double psi_deg) const;
  // Signed curvature of the pitch curve, positive where it is convex.
  double PitchCurvature(double psi_deg) const;
  Vec2 SurfacePoint(double psi_deg) const;

  // Pitch point psi once the cam has turned to camDeg, in frame pixels.
  Vec2 WorldPitch(double psi_deg, double cam_deg) const;
  // Closed outline of the cam at camDeg, in frame pixels.
  std::vector<Vec2> outline(double cam_deg, int samples) const;
  double MaxRadius() const { return maxRadius_; }

 private:
  Vec2 OutwardNormal(double psi_deg) const;

  Vec2 centre_;
  double maxRadius_ = 0.0;
};

}  // namespace framegen
