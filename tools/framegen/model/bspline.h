#pragma once

#include <vector>

namespace framegen {

// Uniform cubic B-splines: C2-continuous, so a cam or ramp built from them has no kinks and
// its curvature is continuous, which is what keeps the pitch curve free of cusps.

// Periodic spline over [0, period) with one control value per knot; knot k sits at
// k * period / controls.size().
double PeriodicBSpline(const std::vector<double>& controls, double period, double u);

// Spline that is zero before `start`; control j belongs to the knot at start + j * spacing
// and controls past the end extrapolate linearly from the last two.
double RampBSpline(const std::vector<double>& controls, double start, double spacing, double u);

}  // namespace framegen
