#pragma once

#include "playback/playback_state.h"

namespace vva {

// Consumes the pending command in `n` and moves `l` by the stepping rule.
void AdvanceFrame(PlaybackState& s);

// The FrameTable slot that shows the current lift set and position.
int FrameSlot(const PlaybackState& s);

}  // namespace vva
