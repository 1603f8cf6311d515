#pragma once

#include <cairo.h>

#include <vector>

#include "model/vec2.h"

namespace framegen {

struct Rgb {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
};

Rgb Scaled(Rgb c, double k);

// Light comes from the upper left throughout, so shading on every part agrees.
inline constexpr double kLightFromDeg = -135.0;

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void PolygonPath(cairo_t* cr, const std::vector<Vec2>& points);
void CirclePath(cairo_t* cr, Vec2 centre, double radius);

// Fills the current path as a flat machined face: a broad gradient across it from the lit
// side, then a dark rim so the part separates from what lies behind it. Keeps the path.
void FillFace(cairo_t* cr, Rgb base, Vec2 from, Vec2 to, double edge_width);
// A plate with a chamfered edge: the band between the outline and its inset catches the
// light on one side and falls into shadow on the other, the face inside stays even.
void FillBevelled(cairo_t* cr, const std::vector<Vec2>& outline, const std::vector<Vec2>& inset,
                  Rgb base, Vec2 from, Vec2 to);
// A turned cylinder end seen face on: radial falloff with a soft off-centre highlight.
void FillTurnedDisc(cairo_t* cr, Vec2 centre, double radius, Rgb base);
// A polished ball: bright specular spot towards the light.
void FillBall(cairo_t* cr, Vec2 centre, double radius, Rgb base);
// Thin highlight along the lit half of a circular edge, as on a chamfer.
void ChamferHighlight(cairo_t* cr, Vec2 centre, double radius, Rgb light, double width);

}  // namespace framegen
