#pragma once

#include "playback/pacing.h"
#include "playback/picture.h"

namespace vva {

// What the run loop needs from the window: the seam between the engine and
// the windowing library, narrow enough for a test to script pass by pass.
class PlaybackWindow {
 public:
  virtual ~PlaybackWindow() = default;

  // The picture of holder `holder` (1..54), shared, never copied.
  virtual PictureRef HolderPicture(int holder) = 0;
  // Puts the picture into the picture area; it is on screen at the latest
  // after the next event pass.
  virtual void ShowPicture(const PictureRef& picture) = 0;
  // Dispatches every pending window event to its handler, then returns
  // (unless a handler ends the program).
  virtual void RunPendingEvents() = 0;
  // The earliest moment a picture shown from now on can reach the screen:
  // the display shows one picture per refresh, so frames shown before then
  // would be replaced unseen.
  virtual PauseClock::TimePoint NextPresent() = 0;
};

}  // namespace vva
