#include "playback/playback_loop.h"

#include "playback/advance_frame.h"

namespace vva {

void PlaybackLoop::Start() {
  // Slot 0 is on screen before any event is handled.
  table_[0] = window_.HolderPicture(1);
  window_.ShowPicture(table_[0]);
  for (int slot = 1; slot < kFrameSlots; ++slot) {
    table_[slot] = window_.HolderPicture(slot + 1);
    window_.RunPendingEvents();
  }
  // Written after loading on purpose: a command or lift change typed while
  // the table filled does not last.
  state_.n = PlaybackCommand::kRunning;
  state_.k = kStartPause;
  state_.hl = kStartLift;
  pacer_.Restart();
}

void PlaybackLoop::Pass() {
  AdvanceFrame(state_);
  window_.ShowPicture(table_.at(static_cast<std::size_t>(FrameSlot(state_))));
  Pause();
}

void PlaybackLoop::Run() {
  Start();
  for (;;) Pass();
}

void PlaybackLoop::Pause() {
  // Events wait until the pause is over, then all of them run.
  pacer_.Wait(state_.k);
  window_.RunPendingEvents();
}

}  // namespace vva
