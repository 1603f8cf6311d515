/*
 * Holds the playing window; null until SetPlayingWindow is called.
 */
#include "ui/web/playing_window.h"

namespace vva {
namespace {

MainWindow* playing = nullptr;

}  // namespace

MainWindow* PlayingWindow() {
  return playing;
}

void SetPlayingWindow(MainWindow& window) {
  playing = &window;
}

}  // namespace vva
