#pragma once

#include <cmath>
#include <numbers>

namespace framegen {

// Frame pixels: x to the right, y downwards. A positive angle therefore turns clockwise on
// screen, which is the sense the cam turns in.
struct Vec2 {
  double x = 0.0;
  double y = 0.0;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(Vec2 a, Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator*(double k, Vec2 a) {
  return {k * a.x, k * a.y};
}
constexpr double Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
constexpr double Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}
inline double Length(Vec2 a) {
  return std::hypot(a.x, a.y);
}
inline Vec2 Normalized(Vec2 a) {
  return (1.0 / Length(a)) * a;
}
// Quarter turn clockwise on screen.
constexpr Vec2 Perp(Vec2 a) {
  return {-a.y, a.x};
}

constexpr double Radians(double deg) {
  return deg * std::numbers::pi / 180.0;
}
constexpr double Degrees(double rad) {
  return rad * 180.0 / std::numbers::pi;
}

inline Vec2 UnitAt(double deg) {
  return {std::cos(Radians(deg)), std::sin(Radians(deg))};
}

inline Vec2 Rotated(Vec2 v, double deg) {
  const double c = std::cos(Radians(deg));
  const double s = std::sin(Radians(deg));
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

inline Vec2 RotatedAbout(Vec2 v, Vec2 centre, double deg) {
  return centre + Rotated(v - centre, deg);
}

}  // namespace framegen
