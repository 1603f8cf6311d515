#include "input/pointer_handlers.h"

namespace vva {

void OnPictureClick(PlaybackState& state) {
  // The save is tested before the toggle and the restore after it.
  if (state.nm == 0) {
    state.n1 = state.n;
    state.mm1 = state.mm;
    state.m1 = state.m;
  }
  state.nm = static_cast<std::int16_t>((state.nm + 1) % 2);
  if (state.nm == 0) {
    state.n = state.n1;
    state.mm = state.mm1;
    state.m = state.m1;
  }
}

void OnPictureDoubleClick(QuitRequest& quit) {
  quit.QuitProgram();
}

void OnPicturePointerMove(PlaybackState& state, std::int16_t /*btn*/, std::int16_t /*shf*/,
                          float xpos, float ypos) {
  if (state.nm == 0) {
    // The product is taken in double and kept as a 32-bit float. Over the
    // picture it stays below 16,000; a pointer captured far outside the
    // window still gives a finite float, so there is nothing to overflow.
    state.k = static_cast<float>(static_cast<double>(xpos) * kSpeedFactor * ypos);
  } else {
    state.k = kTurningByHandPause;
    // Level counts as down: a purely horizontal move steps forwards.
    state.n = ypos >= state.yyy ? PlaybackCommand::kStepForward : PlaybackCommand::kStepBackward;
    state.yyy = ypos;
  }
}

}  // namespace vva
