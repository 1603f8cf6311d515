#pragma once

// Proportions of the intermediate roller's ball bearing, as fractions of its outer radius.
namespace framegen::bearing_shape {
inline constexpr double kOuterRaceway = 0.76;
inline constexpr double kInnerRaceway = 0.48;
inline constexpr double kBallRadius = 0.14;
inline constexpr double kBore = 0.30;
inline constexpr int kBallCount = 10;
}  // namespace framegen::bearing_shape
