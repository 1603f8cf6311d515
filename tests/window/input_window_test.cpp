// Real keys and pointer, through the X test extension, against the viewer.
#include <thread>

#include "viewer_fixture.h"

namespace vva::xtest {
namespace {

using namespace std::chrono_literals;

// Long enough for a pause of the start speed to end and the next pass to show.
constexpr auto kPassTime = 300ms;

TEST_F(ViewerWindow, StarStopsThenStepsOneFrameAndSlashStepsBack) {
  probe->Type("*");
  const int stopped = SettledSlot();
  EXPECT_GE(stopped, 18);
  EXPECT_LE(stopped, 35);
  probe->Type("*");
  std::this_thread::sleep_for(kPassTime);
  EXPECT_EQ(SettledSlot(), Around(stopped, 1));
  probe->Type("/");
  std::this_thread::sleep_for(kPassTime);
  EXPECT_EQ(SettledSlot(), stopped);
  probe->Type(".");
  std::this_thread::sleep_for(kPassTime);
  EXPECT_EQ(SettledSlot(), Around(stopped, 1));
}

TEST_F(ViewerWindow, SpaceShowsTheSamePositionInTheNextLiftSet) {
  probe->Type("*");
  const int stopped = SettledSlot();
  for (int set_change = 1; set_change <= 3; ++set_change) {
    probe->Type(" ");
    std::this_thread::sleep_for(kPassTime);
    EXPECT_EQ(SettledSlot(), (stopped + 18 * set_change) % 54) << set_change;
  }
}

TEST_F(ViewerWindow, MinusRunsBackwardsAndPlusForwardsAgain) {
  probe->Type("-");
  std::this_thread::sleep_for(kPassTime);
  const std::vector<int> backwards = WatchSlots(1500ms);
  ASSERT_GE(backwards.size(), 8u) << ::testing::PrintToString(backwards);
  for (std::size_t i = 1; i < backwards.size(); ++i) {
    EXPECT_EQ(backwards[i], Around(backwards[i - 1], -1)) << ::testing::PrintToString(backwards);
  }
  probe->Type("+");
  std::this_thread::sleep_for(kPassTime);
  const std::vector<int> forwards = WatchSlots(1000ms);
  ASSERT_GE(forwards.size(), 5u);
  for (std::size_t i = 1; i < forwards.size(); ++i) {
    EXPECT_EQ(forwards[i], Around(forwards[i - 1], 1)) << ::testing::PrintToString(forwards);
  }
}

TEST_F(ViewerWindow, ClickThenPointerDownStepsForwardUpStepsBackAndSecondClickResumes) {
  // Stop first so that the pointer's speed setting cannot be seen, then
  // start running forwards again at that standstill.
  probe->Type("*");
  const int stopped = SettledSlot();
  probe->MoveTo(window, 200, 100);
  std::this_thread::sleep_for(kPassTime);
  EXPECT_EQ(SettledSlot(), stopped) << "a pointer move in speed mode does not move the machine";

  probe->Click();  // stepping mode, the stopped state saved
  std::this_thread::sleep_for(kPassTime);
  probe->MoveTo(window, 200, 160);
  std::this_thread::sleep_for(kPassTime);
  EXPECT_EQ(SettledSlot(), Around(stopped, 1)) << "down steps forward";
  probe->MoveTo(window, 260, 160);
  std::this_thread::sleep_for(kPassTime);
  EXPECT_EQ(SettledSlot(), Around(stopped, 2)) << "level steps forward";
  probe->MoveTo(window, 260, 120);
  std::this_thread::sleep_for(kPassTime);
  EXPECT_EQ(SettledSlot(), Around(stopped, 1)) << "up steps back";

  std::this_thread::sleep_for(700ms);  // not a double click
  probe->Click();                      // speed mode, the stopped state restored
  std::this_thread::sleep_for(kPassTime);
  EXPECT_EQ(SettledSlot(), Around(stopped, 1));
}

TEST_F(ViewerWindow, SecondClickResumesTheRunThatWasSaved) {
  probe->Type("+");  // running forwards, with its flag set
  std::this_thread::sleep_for(kPassTime);
  probe->MoveTo(window, 200, 100);  // the run speeds up to this position's pause
  probe->Click();
  std::this_thread::sleep_for(kPassTime);
  probe->MoveTo(window, 200, 140);  // the first move only stops the run
  const int stopped = SettledSlot();
  probe->MoveTo(window, 200, 180);
  std::this_thread::sleep_for(kPassTime);
  EXPECT_EQ(SettledSlot(), Around(stopped, 1));

  std::this_thread::sleep_for(700ms);
  probe->Click();
  std::this_thread::sleep_for(kPassTime);
  // Running forwards again, at the stepping pause of 8 ms, faster than the
  // screenshots: every change seen must be a short way forwards.
  const std::vector<int> seen = WatchSlots(800ms);
  ASSERT_GE(seen.size(), 5u) << ::testing::PrintToString(seen);
  for (std::size_t i = 1; i < seen.size(); ++i) {
    const int ahead = ((seen[i] - seen[i - 1]) % 18 + 18) % 18;
    EXPECT_GE(ahead, 1) << ::testing::PrintToString(seen);
    EXPECT_LE(ahead, 8) << ::testing::PrintToString(seen);
  }
}

TEST_F(ViewerWindow, EscEndsTheProgramWithStatusZero) {
  std::this_thread::sleep_for(300ms);
  probe->Key("Escape");
  EXPECT_EQ(viewer->WaitForExit(5s), std::optional<int>(0));
}

TEST_F(ViewerWindow, DoubleClickOnThePictureEndsTheProgramWithStatusZero) {
  probe->MoveTo(window, 300, 200);
  std::this_thread::sleep_for(300ms);
  probe->DoubleClick();
  EXPECT_EQ(viewer->WaitForExit(5s), std::optional<int>(0));
}

}  // namespace
}  // namespace vva::xtest
