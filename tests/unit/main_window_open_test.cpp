#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "frame_pack_writer.h"
#include "frames/holder_order.h"
#include "jpeg_fixture.h"
#include "ui/main_window.h"

namespace vva {
namespace {

// The first frame is decoded once the window is made, still hidden, on a
// display no one sees here: a first frame that cannot be decoded is
// reported as such, by Open, and no window is shown.
TEST(MainWindowOpen, AFirstFrameThatCannotBeDecodedIsReportedByOpen) {
  ASSERT_EQ(SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1), 0);
  std::vector<std::uint8_t> pack;
  for (int holder : kStoredHolderOrder) {
    std::vector<std::uint8_t> jpeg = testing::FlatJpeg(kFrameWidth, kFrameHeight, 9, 9, 9);
    // A sound header over a scan cut short: only a full decode finds it.
    if (holder == 1) jpeg.resize(jpeg.size() / 2);
    testing::AppendFrameRecord(pack, jpeg);
  }
  std::string error;
  EXPECT_EQ(MainWindow::Open(pack, {}, error), nullptr);
  EXPECT_EQ(error.rfind("frame Image1: ", 0), 0u) << error;
}

}  // namespace
}  // namespace vva
