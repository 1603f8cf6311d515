// The viewer's real window under a private Xvfb: caption, size, start-up,
// frames on screen, and the ways the program ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "viewer_fixture.h"

namespace vva::harness {
namespace {

using namespace std::chrono_literals;

// The size limits must have min and max equal to the client area, so the window manager cannot
// resize it; the 1500 ms wait then shows the program is still running after start-up.
TEST_F(ViewerWindow, HasTheCaptionAFixedClientAreaAndKeepsRunning) {
  const XReply<std::string> caption = Caption(server, window);
  ASSERT_TRUE(caption) << caption.error;
  EXPECT_EQ(*caption, kViewerCaption);
  // Pins the caption at 78 characters, which a changed kViewerCaption would break even when the
  // caption check above still passes.
  EXPECT_EQ(std::string(kViewerCaption).size(), 78u);
  const XReply<std::pair<int, int>> size = ClientSize(server, window);
  ASSERT_TRUE(size) << size.error;
  EXPECT_EQ(*size, (std::pair{516, 386}));
  const XReply<SizeLimits> limits = GetSizeLimits(server, window);
  ASSERT_TRUE(limits) << "the window must tell the window manager its fixed size: " << limits.error;
  EXPECT_EQ(limits->min, (std::pair{516, 386}));
  EXPECT_EQ(limits->max, (std::pair{516, 386}));
  std::this_thread::sleep_for(1500ms);
  EXPECT_TRUE(viewer->Running());
}

TEST_F(ViewerWindow, ClosingTheWindowEndsTheProgramWithStatusZero) {
  std::this_thread::sleep_for(300ms);
  const std::optional<std::string> error = RequestClose(server, window);
  ASSERT_FALSE(error) << *error;
  EXPECT_EQ(viewer->WaitForExit(5s), std::optional<int>(0));
}

TEST_F(ViewerWindow, PlaysTheLargeLiftCycleInOrderAfterStart) {
  std::vector<Seen> seen = WatchSlots(2500ms);
  // Slot 0 may still be seen while loading; after it the lift-1 cycle runs.
  if (!seen.empty() && seen.front().slot == 0) seen.erase(seen.begin());
  // Over 2500 ms at about ten frames a second roughly 25 distinct slots appear; 15 leaves room for
  // frames missed between captures.
  ASSERT_GE(seen.size(), 15u) << "about ten frames a second; saw " << Slots(seen);
  for (const Seen& s : seen) {
    // Every slot seen must lie in 18 to 35, the one 18-slot set this cycle plays, and ExpectSteps
    // then checks each change is one step forwards.
    EXPECT_GE(s.slot, 18) << Slots(seen);
    EXPECT_LE(s.slot, 35) << Slots(seen);
  }
  ExpectSteps(seen, 1);
}

TEST_F(ViewerWindow, DrawsTheSunkenEdgeLeftTopAndRight) {
  const XReply<Capture> reply = CaptureWindow(server, window);
  ASSERT_TRUE(reply) << reply.error;
  const Capture& capture = *reply;
  ASSERT_EQ(capture.width, 516);
  // Shadow above and to the left, light to the right, darker inside.
  for (int y : {5, 100, 385}) {
    // Column 515 and row 385 are the last of the 516 x 386 client area.
    EXPECT_EQ(capture.At(0, y), (Rgb{160, 160, 160})) << y;
    EXPECT_EQ(capture.At(1, y), (Rgb{105, 105, 105})) << y;
    EXPECT_EQ(capture.At(514, y), (Rgb{227, 227, 227})) << y;
    EXPECT_EQ(capture.At(515, y), (Rgb{255, 255, 255})) << y;
  }
  for (int x : {5, 250, 510}) {
    EXPECT_EQ(capture.At(x, 0), (Rgb{160, 160, 160})) << x;
    EXPECT_EQ(capture.At(x, 1), (Rgb{105, 105, 105})) << x;
  }
}

// The empty display name means no display; the single newline counted in stderr shows the message
// is exactly one line.
TEST(ViewerWithoutDisplay, SaysSoOnOneLineAndExitsWithStatusOne) {
  LaunchedProgram viewer("", ViewerCommand());
  EXPECT_EQ(viewer.WaitForExit(10s), std::optional<int>(1));
  const std::string message = viewer.Stderr();
  EXPECT_NE(message.find("cannot open a display"), std::string::npos) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

}  // namespace
}  // namespace vva::harness
