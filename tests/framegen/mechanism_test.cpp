// Checks that the solved mechanism shows what each lift setting is meant to show, and that no
// part ever passes through another.

#include "model/mechanism.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "model/clearance.h"
#include "model/lever.h"
#include "model/mechanism_params.h"

namespace framegen {
namespace {

constexpr double kDisplacedPx = 0.5;
constexpr double kTravelTolerancePx = 1.0;
constexpr double kContactTolerancePx = 0.01;
constexpr double kRestTolerancePx = 1e-9;
constexpr double kClosureTolerance = 1e-6;
constexpr int kPeakFrame = 4;

const Mechanism& mechanism() {
  static const Mechanism m;
  return m;
}

struct LiftSetting {
  int set;
  double peakTravelPx;
  std::set<int> displacedFrames;
};

const std::vector<LiftSetting> kSettings{
    {0, 21.0, {3, 4, 5, 6}},
    {1, 38.0, {1, 2, 3, 4, 5, 6}},
    {2, 5.0, {4, 5}},
};

TEST(Mechanism, EachSettingLiftsOnItsFramesWithItsTravel) {
  for (const LiftSetting& setting : kSettings) {
    SCOPED_TRACE(setting.set);
    const auto frames = mechanism().solveFrames(setting.set);
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(params::kFramesPerSet));
    for (const FrameState& s : frames) {
      SCOPED_TRACE(s.frame);
      if (setting.displacedFrames.contains(s.frame)) {
        EXPECT_GE(s.adjusterDisplacement, kDisplacedPx);
      } else {
        EXPECT_NEAR(s.adjusterDisplacement, 0.0, kRestTolerancePx);
        EXPECT_EQ(s.leverDeg, 0.0);
      }
    }
    const auto peak = std::max_element(frames.begin(), frames.end(), [](auto& a, auto& b) {
      return a.adjusterDisplacement < b.adjusterDisplacement;
    });
    EXPECT_EQ(peak->frame, kPeakFrame);
    EXPECT_NEAR(peak->adjusterDisplacement, setting.peakTravelPx, kTravelTolerancePx);
  }
}

TEST(Mechanism, OnlyTheCamMovesWhileOnItsBaseCircle) {
  const std::vector<int> quietFrames{0, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  const Vec2 restCentre =
      params::kLeverRollerRest + params::kArcRadius * unitAt(params::kRestDirectionDeg);
  for (int set = 0; set < params::kSetCount; ++set) {
    const auto frames = mechanism().solveFrames(set);
    for (int f : quietFrames) {
      SCOPED_TRACE(testing::Message() << "set " << set << " frame " << f);
      const FrameState& s = frames[static_cast<std::size_t>(f)];
      EXPECT_NEAR(length(s.intermediate - restCentre), 0.0, kClosureTolerance);
      EXPECT_EQ(s.leverDeg, 0.0);
      EXPECT_NEAR(s.rollerTurnDeg, 0.0, kClosureTolerance);
      EXPECT_NEAR(s.cageTurnDeg, 0.0, kClosureTolerance);
    }
  }
}

TEST(Mechanism, PartsTouchWhereTheyShouldAndNowhereElse) {
  for (int set = 0; set < params::kSetCount; ++set) {
    for (const FrameState& s : mechanism().solveFrames(set)) {
      SCOPED_TRACE(testing::Message() << "set " << set << " frame " << s.frame);
      const FrameGaps g = measureGaps(mechanism(), s);
      EXPECT_NEAR(g.camContact, 0.0, kContactTolerancePx);
      EXPECT_NEAR(g.guideContact, 0.0, kContactTolerancePx);
      // The rollers either press together or keep at least some lash; never overlap.
      EXPECT_GE(g.rollerContact, -kContactTolerancePx);
      if (s.leverDeg > 0.0) {
        EXPECT_NEAR(g.rollerContact, 0.0, kContactTolerancePx);
      }
      for (const Clearance& c : g.clearances) {
        EXPECT_GT(c.gapPx, 1.0) << c.between;
      }
    }
  }
}

TEST(Mechanism, EveryCycleClosesWithAnOrdinaryStep) {
  for (int set = 0; set < params::kSetCount; ++set) {
    SCOPED_TRACE(set);
    const auto cycle = mechanism().solveCycle(set);
    ASSERT_EQ(cycle.size(), static_cast<std::size_t>(params::kFramesPerSet + 1));
    for (std::size_t i = 1; i < cycle.size(); ++i) {
      EXPECT_NEAR(cycle[i].camDeg - cycle[i - 1].camDeg, params::kCamStepDeg, 1e-9);
    }
    const FrameState& start = cycle.front();
    const FrameState& wrapped = cycle.back();
    EXPECT_EQ(wrapped.frame, start.frame);
    EXPECT_NEAR(length(wrapped.intermediate - start.intermediate), 0.0, kClosureTolerance);
    EXPECT_NEAR(wrapped.leverDeg, start.leverDeg, kClosureTolerance);
    // The roller and its balls end the turn where they began, so the loop shows no jump.
    EXPECT_NEAR(wrapped.rollerTurnDeg, start.rollerTurnDeg, kClosureTolerance);
    EXPECT_NEAR(wrapped.cageTurnDeg, start.cageTurnDeg, kClosureTolerance);
  }
}

TEST(Mechanism, AllSettingsShareOneCamAtTheSameAngles) {
  const auto reference = mechanism().solveFrames(0);
  for (int set = 0; set < params::kSetCount; ++set) {
    const auto frames = mechanism().solveFrames(set);
    for (std::size_t f = 0; f < frames.size(); ++f) {
      SCOPED_TRACE(testing::Message() << "set " << set << " frame " << f);
      EXPECT_DOUBLE_EQ(frames[f].camDeg, params::kCamStepDeg * static_cast<double>(f));
      EXPECT_DOUBLE_EQ(frames[f].camDeg, reference[f].camDeg);
      // The roller rides on the cam in every setting, so the profile it touches is that cam.
      EXPECT_NEAR(length(mechanism().cam().worldPitch(frames[f].pitchParamDeg, frames[f].camDeg) -
                         frames[f].intermediate),
                  0.0, kContactTolerancePx);
    }
  }
}

TEST(Mechanism, RollerTurnsOnlyWhileItsCentreMoves) {
  // Between neighbouring frames the ring turns by the distance rolled over its radius, so a
  // larger move of the centre always means a larger turn.
  for (int set = 0; set < params::kSetCount; ++set) {
    const auto cycle = mechanism().solveCycle(set);
    for (std::size_t i = 1; i < cycle.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "set " << set << " step " << i);
      const double moved = length(cycle[i].intermediate - cycle[i - 1].intermediate);
      const double turned = std::abs(cycle[i].rollerTurnDeg - cycle[i - 1].rollerTurnDeg);
      if (moved < kClosureTolerance) {
        EXPECT_NEAR(turned, 0.0, kClosureTolerance);
      } else {
        // The roller's path bends, so the chord is shorter than the distance rolled.
        EXPECT_GE(radians(turned) * params::kIntermediateRadius, moved * 0.99);
      }
    }
  }
}

}  // namespace
}  // namespace framegen
