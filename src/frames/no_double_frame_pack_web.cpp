#include "frames/embedded_frames.h"

namespace vva {

// The page's program carries the 1x frames only: the double frames are a
// file of the page, which its script fetches for a scaled screen and hands
// the program (MainWindow::AddDoubleFramePack).
std::span<const std::uint8_t> EmbeddedDoubleFramePack() {
  return {};
}

}  // namespace vva
