#include "draw/shading.h"

#include <algorithm>

namespace framegen {
namespace {

constexpr double kRimDarkening = 0.45;
constexpr double kLitGain = 1.18;
constexpr double kShadowGain = 0.62;

double clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}

void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0) {
  cairo_pattern_add_color_stop_rgba(p, offset, clamp01(c.r), clamp01(c.g), clamp01(c.b), alpha);
}

}  // namespace

Rgb scaled(Rgb c, double k) {
  return {c.r * k, c.g * k, c.b * k};
}

Rgb mixed(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, clamp01(c.r), clamp01(c.g), clamp01(c.b), alpha);
}

void polygonPath(cairo_t* cr, const std::vector<Vec2>& points) {
  cairo_new_path(cr);
  for (const Vec2& p : points) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
}

void circlePath(cairo_t* cr, Vec2 centre, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, centre.x, centre.y, radius, 0.0, 2.0 * std::numbers::pi);
  cairo_close_path(cr);
}

void fillFace(cairo_t* cr, Rgb base, Vec2 from, Vec2 to, double edgeWidth) {
  cairo_pattern_t* face = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
  addStop(face, 0.0, scaled(base, kLitGain));
  addStop(face, 0.45, base);
  addStop(face, 1.0, scaled(base, kShadowGain));
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);

  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, edgeWidth);
  setColour(cr, scaled(base, kRimDarkening));
  cairo_stroke_preserve(cr);
}

void fillBevelled(cairo_t* cr, const std::vector<Vec2>& outline, const std::vector<Vec2>& inset,
                  Rgb base, Vec2 from, Vec2 to) {
  cairo_pattern_t* band = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
  addStop(band, 0.0, scaled(base, 1.45));
  addStop(band, 0.5, scaled(base, 0.95));
  addStop(band, 1.0, scaled(base, 0.45));
  polygonPath(cr, outline);
  cairo_set_source(cr, band);
  cairo_fill(cr);
  cairo_pattern_destroy(band);

  cairo_pattern_t* face = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
  addStop(face, 0.0, scaled(base, 1.08));
  addStop(face, 1.0, scaled(base, 0.78));
  polygonPath(cr, inset);
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);

  polygonPath(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 1.2);
  setColour(cr, scaled(base, kRimDarkening));
  cairo_stroke(cr);
}

void fillTurnedDisc(cairo_t* cr, Vec2 centre, double radius, Rgb base) {
  const Vec2 hot = centre + 0.35 * radius * unitAt(kLightFromDeg);
  cairo_pattern_t* p =
      cairo_pattern_create_radial(hot.x, hot.y, 0.05 * radius, centre.x, centre.y, radius);
  addStop(p, 0.0, scaled(base, 1.25));
  addStop(p, 0.55, base);
  addStop(p, 0.92, scaled(base, 0.7));
  addStop(p, 1.0, scaled(base, 0.5));
  circlePath(cr, centre, radius);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void fillBall(cairo_t* cr, Vec2 centre, double radius, Rgb base) {
  const Vec2 hot = centre + 0.45 * radius * unitAt(kLightFromDeg);
  cairo_pattern_t* p = cairo_pattern_create_radial(hot.x, hot.y, 0.0, centre.x, centre.y, radius);
  addStop(p, 0.0, {1.0, 1.0, 1.0});
  addStop(p, 0.25, base);
  addStop(p, 0.8, scaled(base, 0.55));
  addStop(p, 1.0, scaled(base, 0.3));
  circlePath(cr, centre, radius);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void chamferHighlight(cairo_t* cr, Vec2 centre, double radius, Rgb light, double width) {
  const double mid = radians(kLightFromDeg);
  const double spread = radians(70.0);
  cairo_new_path(cr);
  cairo_arc(cr, centre.x, centre.y, radius, mid - spread, mid + spread);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, light, 0.8);
  cairo_stroke(cr);
}

}  // namespace framegen
