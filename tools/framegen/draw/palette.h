/*
 * Fixed colours for the part painters, each channel a fraction from 0 to 1; darker or brighter
 * shades are made with Scaled where they are used.
 */
#pragma once

#include "draw/shading.h"

namespace framegen::palette {
inline constexpr Rgb kCam{0.96, 0.90, 0.60};
inline constexpr Rgb kPlate{0.98, 0.54, 0.44};
inline constexpr Rgb kBearing{0.93, 0.93, 0.91};
inline constexpr Rgb kLever{0.55, 0.86, 0.22};
inline constexpr Rgb kSteel{0.72, 0.75, 0.79};
inline constexpr Rgb kDarkSteel{0.38, 0.40, 0.44};
inline constexpr Rgb kAdjuster{0.62, 0.63, 0.65};
inline constexpr Rgb kSpring{0.56, 0.33, 0.15};
inline constexpr Rgb kCross{0.95, 0.08, 0.08};
// Near-black used for slots, sockets, holes and the outline of the cam's key.
inline constexpr Rgb kCavity{0.10, 0.10, 0.11};
}  // namespace framegen::palette
