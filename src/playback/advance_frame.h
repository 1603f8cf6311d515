#pragma once

#include "frames/frame_geometry.h"
#include "playback/playback_state.h"

namespace vva {

// Consumes the pending command in `n` and moves `l` by the stepping rule.
void AdvanceFrame(PlaybackState& s);

// The same as `passes` calls of AdvanceFrame with no event pass between
// them, at a cost that does not grow with `passes`.
void AdvanceFrames(PlaybackState& s, std::uint64_t passes);

static_assert(kLiftSets * kPositionsPerLift == kFrameCount);

// The slot of the frame that shows the current lift set and position.
FrameSlot CurrentSlot(const PlaybackState& s);

}  // namespace vva
