// The viewer's real window under a private Xvfb: caption, size, start-up,
// frames on screen, and the ways the program ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "viewer_fixture.h"

namespace vva::xtest {
namespace {

using namespace std::chrono_literals;

constexpr const char* kCaption =
    "DornavelVVA VelkantridVersion     SpaceBar:NextLift    +-*/,.mouse    ESC:Quit";

TEST_F(ViewerWindow, HasTheCaptionAFixedClientAreaAndKeepsRunning) {
  EXPECT_EQ(probe->Caption(window), kCaption);
  EXPECT_EQ(std::string(kCaption).size(), 78u);
  EXPECT_EQ(probe->Size(window), (std::pair{516, 386}));
  const auto hints = probe->SizeHints(window);
  ASSERT_TRUE(hints.has_value()) << "the window must tell the window manager its fixed size";
  EXPECT_EQ(hints->first, (std::pair{516, 386}));
  EXPECT_EQ(hints->second, (std::pair{516, 386}));
  std::this_thread::sleep_for(1500ms);
  EXPECT_TRUE(viewer->Running());
}

TEST_F(ViewerWindow, ClosingTheWindowEndsTheProgramWithStatusZero) {
  std::this_thread::sleep_for(300ms);
  probe->RequestClose(window);
  EXPECT_EQ(viewer->WaitForExit(5s), std::optional<int>(0));
}

TEST_F(ViewerWindow, PlaysTheLargeLiftCycleInOrderAfterStart) {
  std::vector<int> seen = WatchSlots(2500ms);
  // Slot 0 may still be seen while loading; after it the lift-1 cycle runs.
  if (!seen.empty() && seen.front() == 0) seen.erase(seen.begin());
  ASSERT_GE(seen.size(), 15u) << "about ten frames a second; saw "
                              << ::testing::PrintToString(seen);
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_GE(seen[i], 18);
    EXPECT_LE(seen[i], 35);
    EXPECT_EQ(seen[i], seen[i - 1] == 35 ? 18 : seen[i - 1] + 1) << ::testing::PrintToString(seen);
  }
}

TEST_F(ViewerWindow, DrawsTheSunkenEdgeLeftTopAndRight) {
  const Shot shot = probe->Capture(window);
  ASSERT_EQ(shot.width, 516);
  // Shadow above and to the left, light to the right, darker inside.
  for (int y : {5, 100, 385}) {
    EXPECT_EQ(shot.At(0, y), (Rgb{160, 160, 160})) << y;
    EXPECT_EQ(shot.At(1, y), (Rgb{105, 105, 105})) << y;
    EXPECT_EQ(shot.At(514, y), (Rgb{227, 227, 227})) << y;
    EXPECT_EQ(shot.At(515, y), (Rgb{255, 255, 255})) << y;
  }
  for (int x : {5, 250, 510}) {
    EXPECT_EQ(shot.At(x, 0), (Rgb{160, 160, 160})) << x;
    EXPECT_EQ(shot.At(x, 1), (Rgb{105, 105, 105})) << x;
  }
}

TEST(ViewerWithoutDisplay, SaysSoOnOneLineAndExitsWithStatusOne) {
  Viewer viewer("");
  EXPECT_EQ(viewer.WaitForExit(10s), std::optional<int>(1));
  const std::string message = viewer.Stderr();
  EXPECT_NE(message.find("cannot open a display"), std::string::npos) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

}  // namespace
}  // namespace vva::xtest
