#pragma once

#include "playback/playback_loop.h"

namespace vva {

// Runs the playback loop for the rest of the program: Start, then RunDue
// whenever it asks to be called. The desktop's thread sleeps in between; in
// a web page the browser must get control back, so it calls RunDue before a
// displayed frame, or after a timer when the next pass is further off. The
// loop ends only through ExitProgram.
[[noreturn]] void DriveLoop(PlaybackLoop& loop);

}  // namespace vva
