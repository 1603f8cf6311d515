#pragma once

#include <array>
#include <vector>

#include "model/vec2.h"

// The fitted geometry of the mechanism, in frame pixels and degrees. The lobe and ramp control
// values came from a one-off parameter search against the lift each set must show; they are
// kept here as plain numbers so that every frame follows from them alone.
namespace framegen::params {

inline constexpr int kSetCount = 3;
inline constexpr int kFramesPerSet = 18;
inline constexpr double kCamStepDeg = 360.0 / kFramesPerSet;

// Lever roller axle at rest. The guide plate turns about this same point from set to set, so
// its lost-motion arc (a circle about here) stays on itself and only the ramp start moves.
inline constexpr Vec2 kLeverRollerRest{230.0, 200.0};
inline constexpr double kIntermediateRadius = 50.0;
inline constexpr double kLeverRollerRadius = 16.0;
// Keeps the rollers apart at rest so the rest frames show exactly zero lift.
inline constexpr double kLash = 1.0;
inline constexpr double kArcRadius = kIntermediateRadius + kLeverRollerRadius + kLash;
inline constexpr double kRestDirectionDeg = -100.0;

inline constexpr double kCamBaseRadius = 56.0;
// Tilting the cam's normal at the rest contact towards the guide lets the cam push the roller
// along the arc; much more than this makes the lift run away down the ramp.
inline constexpr double kCamNormalTiltDeg = 10.0;
inline constexpr double kLobeKnotSpacingDeg = 5.0;
inline constexpr int kLobeFirstControl = 2;
// Roller travel about the lever roller's rest axle (degrees) at cam angles 10, 15, ... 150.
// Fast rise, slow fall: the lobe is deliberately asymmetric.
inline const std::vector<double> kLobeControls{
    3.1461,  5.7406,  8.0813,  10.1306, 12.0028, 13.7435, 15.4021, 17.0718, 18.7201, 20.2181,
    21.3995, 22.4659, 23.5449, 24.3653, 24.6438, 24.5323, 24.3509, 24.0625, 23.7882, 22.9987,
    21.3824, 19.3723, 17.3556, 15.2156, 12.6674, 9.8513,  6.9853,  3.6410,  0.0};

inline constexpr Vec2 kLeverPivot{30.0, 240.0};
inline constexpr Vec2 kAdjusterRest{490.0, 240.0};

// Guide plate, in plate travel (degrees about the lever roller's rest axle).
inline constexpr double kPlateTravelMin = -9.5;
inline constexpr double kPlateTravelMax = 46.0;
inline constexpr double kPlateThickness = 42.0;
inline constexpr double kRampStartDeg = 14.839;
inline constexpr double kRampKnotSpacingDeg = 1.1418;
// Depth added per knot; the ramp keeps the last step beyond the list.
inline constexpr std::array<double, 10> kRampSteps{1.1477, 1.0278, 0.9226, 1.0032, 0.9026,
                                                   0.8125, 0.7310, 0.6569, 0.5889, 0.5259};

// Plate turn per set, clockwise positive: medium, large and small lift.
inline constexpr std::array<double, kSetCount> kPlateTurnDeg{0.0, 10.0, -6.8};

}  // namespace framegen::params
