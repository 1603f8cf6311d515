// Real keys and pointer, through the X test extension, against the viewer.
#include <thread>

#include "viewer_fixture.h"

namespace vva::harness {
namespace {

using namespace std::chrono_literals;

TEST_F(ViewerWindow, StarStopsThenStepsOneFrameAndSlashStepsBack) {
  input.Type("*");
  const int stopped = SettledSlot();
  EXPECT_GE(stopped, 18);
  EXPECT_LE(stopped, 35);
  input.Type("*");
  std::this_thread::sleep_for(kPassTime);
  EXPECT_EQ(SettledSlot(), Around(stopped, 1));
  input.Type("/");
  std::this_thread::sleep_for(kPassTime);
  EXPECT_EQ(SettledSlot(), stopped);
  input.Type(".");
  std::this_thread::sleep_for(kPassTime);
  EXPECT_EQ(SettledSlot(), Around(stopped, 1));
}

TEST_F(ViewerWindow, SpaceShowsTheSamePositionInTheNextLiftSet) {
  input.Type("*");
  const int stopped = SettledSlot();
  for (int set_change = 1; set_change <= 3; ++set_change) {
    input.Type(" ");
    std::this_thread::sleep_for(kPassTime);
    EXPECT_EQ(SettledSlot(), (stopped + 18 * set_change) % 54) << set_change;
  }
}

TEST_F(ViewerWindow, MinusRunsBackwardsAndPlusForwardsAgain) {
  input.Type("-");
  std::this_thread::sleep_for(kPassTime);
  const std::vector<Seen> backwards = WatchSlots(1500ms);
  ASSERT_GE(backwards.size(), 8u) << Slots(backwards);
  ExpectSteps(backwards, -1);
  input.Type("+");
  std::this_thread::sleep_for(kPassTime);
  const std::vector<Seen> forwards = WatchSlots(1000ms);
  ASSERT_GE(forwards.size(), 5u) << Slots(forwards);
  ExpectSteps(forwards, 1);
}

// Stopped first so that the pointer's speed setting cannot be seen; the
// second click leaves the machine stopped where the moves left it.
TEST_F(ViewerWindow, ClickThenPointerDownStepsForwardUpStepsBackAndSecondClickResumes) {
  TurnByHand(kStepsAndResumes, Pointer());
}

TEST_F(ViewerWindow, SecondClickResumesTheRunThatWasSaved) {
  input.Type("+");  // running forwards, with its flag set
  std::this_thread::sleep_for(kPassTime);
  input.MoveTo(window, 200, 100);  // the run speeds up to this position's pause
  input.Click();
  std::this_thread::sleep_for(kPassTime);
  input.MoveTo(window, 200, 140);  // the first move only stops the run
  const int stopped = SettledSlot();
  input.MoveTo(window, 200, 180);
  std::this_thread::sleep_for(kPassTime);
  EXPECT_EQ(SettledSlot(), Around(stopped, 1));

  std::this_thread::sleep_for(700ms);
  input.Click();
  std::this_thread::sleep_for(kPassTime);
  // Running forwards again, at the pause of turning by hand (8 ms), faster
  // than the captures: a change seen is a short way forwards (1 to 8 frames)
  // when the captures keep up, and can only look like a way back (10 to 17)
  // when a busy machine delays one. A machine running backwards shows the
  // reverse.
  const std::vector<Seen> seen = WatchSlots(800ms);
  ASSERT_GE(seen.size(), 5u) << Slots(seen);
  int forwards = 0;
  int backwards = 0;
  for (std::size_t i = 1; i < seen.size(); ++i) {
    const int ahead = ((seen[i].slot - seen[i - 1].slot) % 18 + 18) % 18;
    forwards += ahead >= 1 && ahead <= 8 ? 1 : 0;
    backwards += ahead >= 10 ? 1 : 0;
  }
  EXPECT_GE(forwards, 3) << Slots(seen);
  EXPECT_GT(forwards, 3 * backwards) << Slots(seen);
}

TEST_F(ViewerWindow, EscEndsTheProgramWithStatusZero) {
  std::this_thread::sleep_for(300ms);
  input.Key("Escape");
  EXPECT_EQ(viewer->WaitForExit(5s), std::optional<int>(0));
}

TEST_F(ViewerWindow, DoubleClickOnThePictureEndsTheProgramWithStatusZero) {
  input.MoveTo(window, 300, 200);
  std::this_thread::sleep_for(300ms);
  input.DoubleClick();
  EXPECT_EQ(viewer->WaitForExit(5s), std::optional<int>(0));
}

}  // namespace
}  // namespace vva::harness
