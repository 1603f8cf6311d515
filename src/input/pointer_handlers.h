#pragma once

#include <cstdint>

#include "input/quit_request.h"
#include "playback/playback_state.h"

namespace vva {

// The pause set in pointer-stepping mode, whatever the pointer's position.
inline constexpr double kSteppingPause = 80'000;
// Pause per square unit of pointer position in speed mode.
inline constexpr double kSpeedFactor = 70.0;

// Toggles pointer-stepping mode: entering saves the running state, leaving
// restores it.
void OnPictureClick(PlaybackState& state);
void OnPictureDoubleClick(QuitRequest& quit);
// `btn` and `shf` are the button and shift state; the machine ignores them.
void OnPicturePointerMove(PlaybackState& state, std::int16_t btn, std::int16_t shf, float xpos,
                          float ypos);

}  // namespace vva
