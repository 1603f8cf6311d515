#pragma once

#include "frames/frame_geometry.h"
#include "playback/frame.h"
#include "playback/pacing.h"

namespace vva {

// What the run loop needs from the window: the seam between the engine and
// the windowing library, narrow enough for a test to script pass by pass.
class PlaybackWindow {
 public:
  virtual ~PlaybackWindow() = default;

  // The frame in `slot`, shared, never copied.
  virtual FrameRef FrameAt(FrameSlot slot) = 0;
  // Puts the frame into the picture area; it is on screen at the latest
  // after the next event pass.
  virtual void ShowFrame(const FrameRef& frame) = 0;
  // Dispatches every pending window event to its handler, then returns
  // (unless a handler ends the program).
  virtual void RunPendingEvents() = 0;
  // The earliest moment a frame shown from now on can reach the screen:
  // the display shows one picture per refresh, so frames shown before then
  // would be replaced unseen.
  virtual PauseClock::TimePoint NextPresent() = 0;
};

}  // namespace vva
