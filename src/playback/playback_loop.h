#pragma once

#include "playback/frame_table.h"
#include "playback/pacing.h"
#include "playback/playback_state.h"
#include "playback/playback_window.h"

namespace vva {

// Start-up and the run loop. The loop is driven from outside: RunDue runs
// what has fallen due and says when to call it next, so the desktop program
// sleeps in between (Run) and a host that calls once per displayed frame
// drives the same passes.
class PlaybackLoop {
 public:
  static constexpr double kStartPause = 1'000'000;
  static constexpr std::int16_t kStartLift = 1;
  // How late after the time RunDue named a call may come and still run
  // every pass that fell due meanwhile: a host that calls once per displayed
  // frame is up to a frame late. Passes that fell due later than that, while
  // the thread was held up, are dropped and the cadence restarts, so the
  // machine goes on at its speed instead of jumping ahead.
  static constexpr std::chrono::milliseconds kLongestLateCall{50};

  PlaybackLoop(PlaybackState& state, PlaybackWindow& window, PauseClock& clock)
      : state_(state), window_(window), clock_(clock) {}

  // Fills the frame table, one event pass per slot after the first, sets the
  // starting speed, lift set and run command, and runs the first pass.
  void Start();
  // Runs the passes that have fallen due, each ending its pause with an
  // event pass, and shows the newest frame. Passes that fall due between two
  // presents could never be seen on their own, so they run together: their
  // event passes find nothing (the events reach the program with the last
  // one), and only the last pass's frame is shown. Returns when to call
  // again: the next due pass, or the next present if that is later.
  PauseClock::TimePoint RunDue();
  // The window has made its frames anew (for a screen of another scale):
  // the table takes them all, and the current frame is shown again. The
  // machine's state is untouched.
  void FramesRemade();
  // Start, then RunDue for ever, sleeping in between.
  [[noreturn]] void Run();

  const FrameTable& table() const { return table_; }
  // The clock RunDue's times are on, for a host that waits for them itself.
  PauseClock& clock() const { return clock_; }

 private:
  void ShowCurrentSlot();

  PlaybackState& state_;
  PlaybackWindow& window_;
  PauseClock& clock_;
  PassCadence cadence_;
  PauseClock::TimePoint wake_{};  // when RunDue last asked to be called
  FrameTable table_{};
};

}  // namespace vva
