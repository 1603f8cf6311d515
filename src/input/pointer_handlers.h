#pragma once

#include <cstdint>

#include "input/quit_request.h"
#include "playback/playback_state.h"

namespace vva {

// The pause set while turning by hand, whatever the pointer's position.
inline constexpr double kTurningByHandPause = 80'000;
// Pause per square pointer unit (xpos times ypos) in speed mode.
inline constexpr double kSpeedFactor = 70.0;

// Starts or stops turning by hand: starting saves the running state, stopping
// restores it (and with it speed mode).
void OnPictureClick(PlaybackState& state);
void OnPictureDoubleClick(QuitRequest& quit);
// `btn` and `shf` are the button and shift state; the machine ignores them.
void OnPicturePointerMove(PlaybackState& state, std::int16_t btn, std::int16_t shf, float xpos,
                          float ypos);

}  // namespace vva
