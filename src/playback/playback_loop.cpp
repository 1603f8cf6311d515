#include "playback/playback_loop.h"

#include <algorithm>

#include "playback/advance_frame.h"

namespace vva {

void PlaybackLoop::Start() {
  // Slot 0 is on screen before any event is handled.
  table_[0] = window_.FrameAt(FrameSlot{0});
  window_.ShowFrame(table_[0]);
  for (int slot = 1; slot < kFrameCount; ++slot) {
    table_.at(FrameSlot{slot}.at()) = window_.FrameAt(FrameSlot{slot});
    window_.RunPendingEvents();
  }
  // Written after loading on purpose: a command or lift change typed while
  // the table filled does not last.
  state_.n = PlaybackCommand::kRunning;
  state_.k = kStartPause;
  state_.hl = kStartLift;
  // The first pass follows at once, with no event pass before it.
  AdvanceFrame(state_);
  ShowCurrentSlot();
  cadence_.Restart(clock_.Now());
  cadence_.Passed(1, state_.k);
  wake_ = cadence_.next();
}

void PlaybackLoop::FramesRemade() {
  for (int slot = 0; slot < kFrameCount; ++slot) {
    table_.at(FrameSlot{slot}.at()) = window_.FrameAt(FrameSlot{slot});
  }
  ShowCurrentSlot();
}

PauseClock::TimePoint PlaybackLoop::RunDue() {
  const auto now = clock_.Now();
  const auto held_up_from = wake_ + kLongestLateCall;
  const std::uint64_t due = cadence_.DueBy(std::min(now, held_up_from), state_.k);
  if (due > 0) {
    // The pause does not change before the events run, so every pass but
    // the last has the same length.
    AdvanceFrames(state_, due - 1);
    cadence_.Passed(due - 1, state_.k);
    window_.RunPendingEvents();
    AdvanceFrame(state_);
    ShowCurrentSlot();
    // The pause after this pass is the one the events just set.
    if (now > held_up_from) cadence_.Restart(now);
    cadence_.Passed(1, state_.k);
  }
  wake_ = std::max(cadence_.next(), window_.NextPresent());
  return wake_;
}

void PlaybackLoop::Run() {
  Start();
  for (;;) clock_.SleepUntil(RunDue());
}

void PlaybackLoop::ShowCurrentSlot() {
  window_.ShowFrame(table_.at(CurrentSlot(state_).at()));
}

}  // namespace vva
