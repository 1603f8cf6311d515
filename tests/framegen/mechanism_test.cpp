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

const Mechanism& SolvedMechanism() {
  static const Mechanism kSolved;
  return kSolved;
}

struct LiftSetting {
  int set;
  double peak_travel_px;
  std::set<int> displaced_frames;
};

const std::vector<LiftSetting> kSettings{
    {0, 21.0, {3, 4, 5, 6}},
    {1, 38.0, {1, 2, 3, 4, 5, 6}},
    {2, 5.0, {4, 5}},
};

TEST(Mechanism, EachSettingLiftsOnItsFramesWithItsTravel) {
  for (const LiftSetting& setting : kSettings) {
    SCOPED_TRACE(setting.set);
    const auto frames = SolvedMechanism().SolveFrames(setting.set);
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(params::kFramesPerSet));
    for (const FrameState& s : frames) {
      SCOPED_TRACE(s.frame);
      if (setting.displaced_frames.contains(s.frame)) {
        EXPECT_GE(s.adjuster_displacement, kDisplacedPx);
      } else {
        EXPECT_NEAR(s.adjuster_displacement, 0.0, kRestTolerancePx);
        EXPECT_EQ(s.lever_deg, 0.0);
      }
    }
    const auto peak = std::max_element(frames.begin(), frames.end(), [](auto& a, auto& b) {
      return a.adjuster_displacement < b.adjuster_displacement;
    });
    EXPECT_EQ(peak->frame, kPeakFrame);
    EXPECT_NEAR(peak->adjuster_displacement, setting.peak_travel_px, kTravelTolerancePx);
  }
}

TEST(Mechanism, OnlyTheCamMovesWhileOnItsBaseCircle) {
  const std::vector<int> quiet_frames{0, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  const Vec2 rest_centre =
      params::kLeverRollerRest + params::kArcRadius * UnitAt(params::kRestDirectionDeg);
  for (int set = 0; set < params::kSetCount; ++set) {
    const auto frames = SolvedMechanism().SolveFrames(set);
    for (int f : quiet_frames) {
      SCOPED_TRACE(testing::Message() << "set " << set << " frame " << f);
      const FrameState& s = frames[static_cast<std::size_t>(f)];
      EXPECT_NEAR(Length(s.intermediate - rest_centre), 0.0, kClosureTolerance);
      EXPECT_EQ(s.lever_deg, 0.0);
      EXPECT_NEAR(s.roller_turn_deg, 0.0, kClosureTolerance);
      EXPECT_NEAR(s.cage_turn_deg, 0.0, kClosureTolerance);
    }
  }
}

TEST(Mechanism, PartsTouchWhereTheyShouldAndNowhereElse) {
  for (int set = 0; set < params::kSetCount; ++set) {
    for (const FrameState& s : SolvedMechanism().SolveFrames(set)) {
      SCOPED_TRACE(testing::Message() << "set " << set << " frame " << s.frame);
      const FrameGaps g = MeasureGaps(SolvedMechanism(), s);
      EXPECT_NEAR(g.cam_contact, 0.0, kContactTolerancePx);
      EXPECT_NEAR(g.guide_contact, 0.0, kContactTolerancePx);
      // The rollers either press together or keep at least some lash; never overlap.
      EXPECT_GE(g.roller_contact, -kContactTolerancePx);
      if (s.lever_deg > 0.0) {
        EXPECT_NEAR(g.roller_contact, 0.0, kContactTolerancePx);
      }
      for (const Clearance& c : g.clearances) {
        EXPECT_GT(c.gap_px, 1.0) << c.between;
      }
    }
  }
}

TEST(Mechanism, EveryCycleClosesWithAnOrdinaryStep) {
  for (int set = 0; set < params::kSetCount; ++set) {
    SCOPED_TRACE(set);
    const auto cycle = SolvedMechanism().SolveCycle(set);
    ASSERT_EQ(cycle.size(), static_cast<std::size_t>(params::kFramesPerSet + 1));
    for (std::size_t i = 1; i < cycle.size(); ++i) {
      EXPECT_NEAR(cycle[i].cam_deg - cycle[i - 1].cam_deg, params::kCamStepDeg, 1e-9);
    }
    const FrameState& start = cycle.front();
    const FrameState& wrapped = cycle.back();
    EXPECT_EQ(wrapped.frame, start.frame);
    EXPECT_NEAR(Length(wrapped.intermediate - start.intermediate), 0.0, kClosureTolerance);
    EXPECT_NEAR(wrapped.lever_deg, start.lever_deg, kClosureTolerance);
    // The roller and its balls end the turn where they began, so the loop shows no jump.
    EXPECT_NEAR(wrapped.roller_turn_deg, start.roller_turn_deg, kClosureTolerance);
    EXPECT_NEAR(wrapped.cage_turn_deg, start.cage_turn_deg, kClosureTolerance);
  }
}

TEST(Mechanism, AllSettingsShareOneCamAtTheSameAngles) {
  const auto reference = SolvedMechanism().SolveFrames(0);
  for (int set = 0; set < params::kSetCount; ++set) {
    const auto frames = SolvedMechanism().SolveFrames(set);
    for (std::size_t f = 0; f < frames.size(); ++f) {
      SCOPED_TRACE(testing::Message() << "set " << set << " frame " << f);
      EXPECT_DOUBLE_EQ(frames[f].cam_deg, params::kCamStepDeg * static_cast<double>(f));
      EXPECT_DOUBLE_EQ(frames[f].cam_deg, reference[f].cam_deg);
      // The roller rides on the cam in every setting, so the profile it touches is that cam.
      EXPECT_NEAR(
          Length(SolvedMechanism().cam().WorldPitch(frames[f].pitch_param_deg, frames[f].cam_deg) -
                 frames[f].intermediate),
          0.0, kContactTolerancePx);
    }
  }
}

TEST(Mechanism, RollerTurnsOnlyWhileItsCentreMoves) {
  // Between neighbouring frames the ring turns by the distance rolled over its radius, so a
  // larger move of the centre always means a larger turn.
  for (int set = 0; set < params::kSetCount; ++set) {
    const auto cycle = SolvedMechanism().SolveCycle(set);
    for (std::size_t i = 1; i < cycle.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "set " << set << " step " << i);
      const double moved = Length(cycle[i].intermediate - cycle[i - 1].intermediate);
      const double turned = std::abs(cycle[i].roller_turn_deg - cycle[i - 1].roller_turn_deg);
      if (moved < kClosureTolerance) {
        EXPECT_NEAR(turned, 0.0, kClosureTolerance);
      } else {
        // The roller's path bends, so the chord is shorter than the distance rolled.
        EXPECT_GE(Radians(turned) * params::kIntermediateRadius, moved * 0.99);
      }
    }
  }
}

}  // namespace
}  // namespace framegen
