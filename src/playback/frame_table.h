#pragma once

#include <array>

#include "playback/picture.h"
#include "playback/playback_state.h"

namespace vva {

// Slot s shares the picture of holder s + 1; slots never own copies.
using FrameTable = std::array<PictureRef, kFrameSlots>;

}  // namespace vva
