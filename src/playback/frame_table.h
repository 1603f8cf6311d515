#pragma once

#include <array>

#include "frames/frame_geometry.h"
#include "playback/frame.h"

namespace vva {

// Every frame by slot, shared with the window that made it; never a copy.
using FrameTable = std::array<FrameRef, kFrameCount>;

}  // namespace vva
