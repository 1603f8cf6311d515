#pragma once

#include <cstdint>

#include "frames/frame_geometry.h"

namespace vva {

// Draws a picture of 32-bit XRGB pixels, rows packed, at another size. Made
// smaller, each new pixel is the average of the old pixels it covers, each
// weighed by how much of it is covered (an area filter: thin lines keep
// their weight and nothing shimmers); made larger, each new pixel is
// interpolated between the two nearest old ones on each axis. The unused
// byte of each pixel is set as the JPEG decoder sets it.
void Resample(const std::uint32_t* from, FrameSize from_size, std::uint32_t* to, FrameSize to_size);

}  // namespace vva
