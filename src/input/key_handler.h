#pragma once

#include "input/quit_request.h"
#include "playback/playback_state.h"

namespace vva {

inline constexpr char16_t kEscapeCode = 27;

// A typed character, as a 16-bit code, turned into a command or a lift change.
void OnPictureKey(PlaybackState& state, QuitRequest& quit, char16_t code);

}  // namespace vva
