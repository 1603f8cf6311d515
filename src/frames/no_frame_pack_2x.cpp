#include "frames/embedded_frames.h"

namespace vva {

// For a program that carries the 1x frames only. The web page's is one: its
// 2x frames are a file of the page, which its script fetches for a scaled
// screen and hands the program (MainWindow::Add2xFramePack).
std::span<const std::uint8_t> EmbeddedFramePack2x() {
  return {};
}

}  // namespace vva
