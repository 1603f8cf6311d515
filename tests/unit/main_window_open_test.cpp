#include <gtest/gtest.h>

#include <vector>

#include "frame_pack_writer.h"
#include "frames/holder_order.h"
#include "jpeg_fixture.h"
#include "ui/main_window.h"

namespace vva {
namespace {

// The first frame is decoded before anything is asked of the display, so a
// first frame that cannot be decoded is reported as such, by Open, wherever
// the program runs, and no window is made only to be closed again.
TEST(MainWindowOpen, AFirstFrameThatCannotBeDecodedIsReportedBeforeTheDisplayOpens) {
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
