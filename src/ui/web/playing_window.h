#pragma once

namespace vva {

class MainWindow;

// The window that plays, for the page's script, which calls in between the
// run loop's passes (web/page_scale.cpp). Null until it plays.
MainWindow* PlayingWindow();
void SetPlayingWindow(MainWindow& window);

}  // namespace vva
