/*
 * Evaluates uniform cubic B-splines of scalar control values. Both public functions turn u into a
 * segment index and a fraction t, pick four neighbouring controls, and pass them to Blend. The
 * periodic variant wraps the indices round the control list; the ramp variant treats indices
 * before 0 as zero and extends past the end linearly.
 */
#include "model/bspline.h"

#include <cmath>
#include <cstddef>

namespace framegen {
namespace {

// The four weights sum to 6 for every t, so dividing by 6 gives a weighted average: at t = 0 it is
// (c0 + 4 c1 + c2) / 6, and at t = 1 it is (c1 + 4 c2 + c3) / 6, which is where the next segment
// starts.
double Blend(double c0, double c1, double c2, double c3, double t) {
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double b0 = (1.0 - t) * (1.0 - t) * (1.0 - t);
  const double b1 = 3.0 * t3 - 6.0 * t2 + 4.0;
  const double b2 = -3.0 * t3 + 3.0 * t2 + 3.0 * t + 1.0;
  const double b3 = t3;
  return (b0 * c0 + b1 * c1 + b2 * c2 + b3 * c3) / 6.0;
}

}  // namespace

double PeriodicBSpline(const std::vector<double>& controls, double period, double u) {
  const auto n = static_cast<long>(controls.size());
  const double spacing = period / static_cast<double>(n);
  // fmod keeps the sign of u, so a negative result is shifted up: u = -10 with period 360 becomes
  // 350.
  double wrapped = std::fmod(u, period);
  if (wrapped < 0.0) wrapped += period;
  const double pos = wrapped / spacing;
  const auto segment = static_cast<long>(std::floor(pos));
  const double t = pos - static_cast<double>(segment);
  // The double modulo gives a non-negative index, so segment - 1 = -1 reads the last control.
  auto at = [&](long k) { return controls[static_cast<std::size_t>(((k % n) + n) % n)]; };
  return Blend(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), t);
}

double RampBSpline(const std::vector<double>& controls, double start, double spacing, double u) {
  // Everything at or before start is exactly zero.
  if (u <= start) return 0.0;
  const double pos = (u - start) / spacing;
  const auto segment = static_cast<long>(std::floor(pos));
  const double t = pos - static_cast<double>(segment);
  const auto n = static_cast<long>(controls.size());
  // Past the end, control j continues the last step: controls {0, 0, 1, 3} give 5 at j = 4 and 7
  // at j = 5; this branch needs at least two controls.
  auto at = [&](long j) {
    if (j < 0) return 0.0;
    if (j < n) return controls[static_cast<std::size_t>(j)];
    const double last = controls[static_cast<std::size_t>(n - 1)];
    const double step = last - controls[static_cast<std::size_t>(n - 2)];
    return last + static_cast<double>(j - n + 1) * step;
  };
  // Segment 0 blends controls -1..2, so the first nonzero control (index 2) lifts the curve
  // exactly from `start` with zero value, slope and curvature.
  return Blend(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), t);
}

}  // namespace framegen
