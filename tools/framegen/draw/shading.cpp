/*
 * Holds the colour, path and gradient helpers shared by the painters. Colours are scaled freely
 * and clamped to 0..1 only when they are handed to cairo. Each fill creates its own pattern, makes
 * it the source, fills and then releases it. Highlights are offset towards kLightFromDeg so every
 * part is lit from the same side. CirclePath appends a sub-path, while PolygonPath and
 * ChamferHighlight start a fresh path.
 */
#include "draw/shading.h"

#include <algorithm>

namespace framegen {
namespace {

// Gains applied to the base colour: the lit and shadow ends of a face gradient, and the darker rim
// stroke.
constexpr double kRimDarkening = 0.45;
constexpr double kLitGain = 1.18;
constexpr double kShadowGain = 0.62;

double Clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}

void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0) {
  cairo_pattern_add_color_stop_rgba(p, offset, Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), alpha);
}

}  // namespace

Rgb Scaled(Rgb c, double k) {
  return {c.r * k, c.g * k, c.b * k};
}

void SetColour(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), alpha);
}

void PolygonPath(cairo_t* cr, const std::vector<Vec2>& points) {
  cairo_new_path(cr);
  // On a new path the first cairo_line_to acts as a move_to, so the first point starts the
  // polygon; an empty vector yields an empty path.
  for (const Vec2& p : points) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
}

void CirclePath(cairo_t* cr, Vec2 centre, double radius) {
  // A new sub-path keeps the arc from being joined to any current point, and because the path is
  // not cleared, several circles can be combined into one fill.
  cairo_new_sub_path(cr);
  cairo_arc(cr, centre.x, centre.y, radius, 0.0, 2.0 * std::numbers::pi);
  cairo_close_path(cr);
}

void FillFace(cairo_t* cr, Rgb base, Vec2 from, Vec2 to, double edge_width) {
  cairo_pattern_t* face = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
  AddStop(face, 0.0, Scaled(base, kLitGain));
  AddStop(face, 0.45, base);
  AddStop(face, 1.0, Scaled(base, kShadowGain));
  cairo_set_source(cr, face);
  // The preserve variants keep the path alive for the rim stroke and then for the caller; the
  // stroke is centred on the edge, so half its width falls outside the fill.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);

  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, edge_width);
  SetColour(cr, Scaled(base, kRimDarkening));
  cairo_stroke_preserve(cr);
}

void FillBevelled(cairo_t* cr, const std::vector<Vec2>& outline, const std::vector<Vec2>& inset,
                  Rgb base, Vec2 from, Vec2 to) {
  // The steep band gradient, from 1.45 down to 0.45, covers the whole outline; the gentler face
  // fill then overpaints the inset, so only the ring between the two shows the bevel, and the
  // outline is stroked last.
  cairo_pattern_t* band = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
  AddStop(band, 0.0, Scaled(base, 1.45));
  AddStop(band, 0.5, Scaled(base, 0.95));
  AddStop(band, 1.0, Scaled(base, 0.45));
  PolygonPath(cr, outline);
  cairo_set_source(cr, band);
  cairo_fill(cr);
  cairo_pattern_destroy(band);

  cairo_pattern_t* face = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
  AddStop(face, 0.0, Scaled(base, 1.08));
  AddStop(face, 1.0, Scaled(base, 0.78));
  PolygonPath(cr, inset);
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);

  PolygonPath(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, Scaled(base, kRimDarkening));
  cairo_stroke(cr);
}

void FillTurnedDisc(cairo_t* cr, Vec2 centre, double radius, Rgb base) {
  // The highlight centre lies 0.35 r towards the light (7 px for r = 20), and the stops at 0.92
  // and 1.0 darken the outer 8 % into a rim.
  const Vec2 hot = centre + 0.35 * radius * UnitAt(kLightFromDeg);
  cairo_pattern_t* p =
      cairo_pattern_create_radial(hot.x, hot.y, 0.05 * radius, centre.x, centre.y, radius);
  AddStop(p, 0.0, Scaled(base, 1.25));
  AddStop(p, 0.55, base);
  AddStop(p, 0.92, Scaled(base, 0.7));
  AddStop(p, 1.0, Scaled(base, 0.5));
  CirclePath(cr, centre, radius);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void FillBall(cairo_t* cr, Vec2 centre, double radius, Rgb base) {
  // With a zero-radius inner circle 0.45 r off-centre, the white stop forms a small, sharp
  // specular point.
  const Vec2 hot = centre + 0.45 * radius * UnitAt(kLightFromDeg);
  cairo_pattern_t* p = cairo_pattern_create_radial(hot.x, hot.y, 0.0, centre.x, centre.y, radius);
  AddStop(p, 0.0, {1.0, 1.0, 1.0});
  AddStop(p, 0.25, base);
  AddStop(p, 0.8, Scaled(base, 0.55));
  AddStop(p, 1.0, Scaled(base, 0.3));
  CirclePath(cr, centre, radius);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void ChamferHighlight(cairo_t* cr, Vec2 centre, double radius, Rgb light, double width) {
  // The arc covers 140 degrees centred on the light direction, from -205 to -65 degrees, stroked
  // with round caps at 0.8 alpha.
  const double mid = Radians(kLightFromDeg);
  const double spread = Radians(70.0);
  cairo_new_path(cr);
  cairo_arc(cr, centre.x, centre.y, radius, mid - spread, mid + spread);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, light, 0.8);
  cairo_stroke(cr);
}

}  // namespace framegen
