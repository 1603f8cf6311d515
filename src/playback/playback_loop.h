#pragma once

#include "playback/frame_table.h"
#include "playback/pacing.h"
#include "playback/playback_state.h"
#include "playback/playback_window.h"

namespace vva {

// Start-up and the endless run loop. Start and Pass are separate so that a
// test can drive the loop one pass at a time; Run is what the program calls.
class PlaybackLoop {
 public:
  static constexpr double kStartPause = 1'000'000;
  static constexpr std::int16_t kStartLift = 1;

  PlaybackLoop(PlaybackState& state, PlaybackWindow& window, PauseClock& clock)
      : state_(state), window_(window), pacer_(clock) {}

  // Fills the frame table, one event pass per slot after the first, then sets
  // the starting speed, lift set and run command.
  void Start();
  // One loop pass: advance, show, pause, run the pending events.
  void Pass();
  [[noreturn]] void Run();

  const FrameTable& table() const { return table_; }

 private:
  void Pause();

  PlaybackState& state_;
  PlaybackWindow& window_;
  Pacer pacer_;
  FrameTable table_{};
};

}  // namespace vva
