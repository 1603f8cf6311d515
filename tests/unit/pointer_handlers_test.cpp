#include "input/pointer_handlers.h"

#include <gtest/gtest.h>

#include "picture/pointer_units.h"
#include "playback/advance_frame.h"
#include "recording_quit.h"

namespace vva {
namespace {

using namespace PlaybackCommand;

struct Running {
  std::int16_t n, m, mm;
};

// Turning by hand and then stopping again gives back the running state,
// whatever it was; moves in between only write `n`, `k` and `yyy`.
TEST(OnPictureClick, SavesOnEntryAndRestoresOnExit) {
  const Running states[] = {
      {kStopped, 0, 0}, {kRunning, 0, 0}, {kRunning, 0, 1}, {kRunning, 1, 0}, {kStepForward, 0, 0}};
  for (const Running& before : states) {
    PlaybackState s;
    s.n = before.n, s.m = before.m, s.mm = before.mm;
    OnPictureClick(s);
    EXPECT_EQ(s.nm, 1);
    EXPECT_EQ(s.n1, before.n);
    EXPECT_EQ(s.m1, before.m);
    EXPECT_EQ(s.mm1, before.mm);
    OnPicturePointerMove(s, 0, 0, 3.0f, 4.0f);
    AdvanceFrame(s);  // the move's step stops the machine
    EXPECT_EQ(s.n, kStopped);
    OnPictureClick(s);
    EXPECT_EQ(s.nm, 0);
    EXPECT_EQ(s.n, before.n);
    EXPECT_EQ(s.m, before.m);
    EXPECT_EQ(s.mm, before.mm);
    EXPECT_EQ(s.k, kTurningByHandPause) << "the pause is not restored";
  }
}

TEST(OnPictureClick, ClickWhileRunningOnlyStopsOnTheFirstMoveThenSteps) {
  PlaybackState s;
  s.hl = 1, s.l = 5, s.n = kRunForward;
  AdvanceFrame(s);  // "+" taken: running forwards with the flag set
  ASSERT_EQ(s.l, 7);
  OnPictureClick(s);
  AdvanceFrame(s);  // until the first move the machine keeps running
  EXPECT_EQ(s.l, 8);
  OnPicturePointerMove(s, 0, 0, 1.0f, 2.0f);
  AdvanceFrame(s);
  EXPECT_EQ(s.l, 8) << "the first step cancels against the running flag";
  OnPicturePointerMove(s, 0, 0, 1.0f, 2.5f);
  AdvanceFrame(s);
  EXPECT_EQ(s.l, 9);
  OnPicturePointerMove(s, 0, 0, 1.0f, 2.0f);
  AdvanceFrame(s);
  EXPECT_EQ(s.l, 8);
  OnPictureClick(s);  // back to running forwards
  AdvanceFrame(s);
  EXPECT_EQ(s.l, 9);
  AdvanceFrame(s);
  EXPECT_EQ(s.l, 10);
}

TEST(OnPictureClick, AClickDuringLoadingLeavesTheMachineStandingAfterTheSecondClick) {
  PlaybackState s;  // nothing assigned yet: n = 0
  OnPictureClick(s);
  s.n = kRunning, s.k = 1'000'000, s.hl = 1;  // what start-up then writes
  OnPictureClick(s);
  EXPECT_EQ(s.n, kStopped);
  const auto l = s.l;
  AdvanceFrame(s);
  EXPECT_EQ(s.l, l);
}

TEST(OnPicturePointerMove, TurningByHandDownOrLevelStepsForwardAndUpStepsBack) {
  struct Move {
    float ypos;
    std::int16_t command;
  };
  PlaybackState s;
  s.nm = 1;
  // yyy starts at 0, so the very first move at ypos >= 0 steps forwards.
  const Move moves[] = {{0.0f, kStepForward},  {2.0f, kStepForward},   {2.0f, kStepForward},
                        {1.5f, kStepBackward}, {-0.5f, kStepBackward}, {7.0f, kStepForward}};
  for (const Move& move : moves) {
    s.n = kRunForward;  // a pending key command is overridden by the move
    OnPicturePointerMove(s, 1, 0, 5.0f, move.ypos);
    EXPECT_EQ(s.n, move.command) << "ypos " << move.ypos;
    EXPECT_EQ(s.yyy, move.ypos);
    EXPECT_EQ(s.k, kTurningByHandPause);
  }
}

TEST(OnPicturePointerMove, YyyIsCarriedAcrossStretchesOfTurningByHand) {
  PlaybackState s;
  OnPictureClick(s);
  OnPicturePointerMove(s, 0, 0, 1.0f, 9.0f);
  OnPictureClick(s);
  OnPicturePointerMove(s, 0, 0, 1.0f, 2.0f);  // speed mode: yyy stays
  EXPECT_EQ(s.yyy, 9.0f);
  OnPictureClick(s);
  OnPicturePointerMove(s, 0, 0, 1.0f, 5.0f);
  EXPECT_EQ(s.n, kStepBackward) << "5 is above the 9 left by the previous stretch";
}

TEST(OnPicturePointerMove, InSpeedModeSetsThePauseFromThePosition) {
  struct Case {
    int c, r;
    float k;
  };
  const PointerUnits corner = ToPointerUnits(511, 383);
  const Case cases[] = {
      {0, 0, 0.0f},
      {511, 0, 0.0f},
      {0, 383, 0.0f},
      {511, 383, static_cast<float>(double{corner.xpos} * 70.0 * double{corner.ypos})},
      {256, 256, static_cast<float>(256 * 14.882798 / 512 * 70.0 * 10.0)},
  };
  for (const Case& c : cases) {
    PlaybackState s;
    s.n = kRunning, s.yyy = 4.0f;
    const PointerUnits at = ToPointerUnits(c.c, c.r);
    OnPicturePointerMove(s, 0, 0, at.xpos, at.ypos);
    EXPECT_FLOAT_EQ(static_cast<float>(s.k), c.k) << c.c << "," << c.r;
    EXPECT_EQ(s.n, kRunning);
    EXPECT_EQ(s.yyy, 4.0f);
  }
  // Every position over the frame is far faster than turning by hand.
  EXPECT_LT(double{corner.xpos} * 70.0 * corner.ypos, 16'000);
}

TEST(ToPointerUnits, MapsTheFrameCornersToThePictureUnits) {
  struct Case {
    int c, r;
    float xpos, ypos;
  };
  const Case cases[] = {
      {0, 0, 0.0f, 0.0f},
      {511, 383, static_cast<float>(511 * 14.882798 / 512), static_cast<float>(383 / 25.6)},
      {512, 764, 14.882798f, 29.84375f},
      {-2, -2, static_cast<float>(-2 * 14.882798 / 512), static_cast<float>(-2 / 25.6)},
  };
  for (const Case& c : cases) {
    const PointerUnits at = ToPointerUnits(c.c, c.r);
    EXPECT_EQ(at.xpos, c.xpos);
    EXPECT_EQ(at.ypos, c.ypos);
  }
}

TEST(OnPictureDoubleClick, Quits) {
  testing::RecordingQuit quit;
  OnPictureDoubleClick(quit);
  EXPECT_EQ(quit.requests, 1);
}

}  // namespace
}  // namespace vva
