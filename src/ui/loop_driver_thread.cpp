#include "ui/loop_driver.h"

namespace vva {

// The thread is the program's own: it sleeps until each due pass.
void DriveLoop(PlaybackLoop& loop) {
  loop.Run();
}

}  // namespace vva
