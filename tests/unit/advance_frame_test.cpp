/*
 * Runs AdvanceFrame, CurrentSlot and AdvanceFrames on PlaybackState values that StateWith builds
 * from a Motion, a command and a position. The parameterised table fixes one pass for each pair of
 * running flags and command. The slot test fixes how lift set and position combine into a frame
 * index. The batch test holds AdvanceFrames to the same result as that many AdvanceFrame calls.
 * Positions in the table run from 0 through 17 and wrap at either end.
 */
#include "playback/advance_frame.h"

#include <gtest/gtest.h>

namespace vva {
namespace {

using namespace PlaybackCommand;

// The running fields a transition starts from or ends in. The constants below set mm for forward,
// m for backward, and n to kRunning or kStopped.
struct Motion {
  std::int16_t m;
  std::int16_t mm;
  std::int16_t n;
};

constexpr Motion kAtRest{0, 0, kStopped};
constexpr Motion kStartRun{0, 0, kRunning};  // start-up's run: no forward flag
constexpr Motion kForward{0, 1, kRunning};
constexpr Motion kBackward{1, 0, kRunning};

struct Transition {
  const char* name;
  Motion before;
  std::int16_t command;  // written into n before the pass
  std::int16_t l_before;
  std::int16_t l_after;
  Motion after;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const Transition& t, std::ostream* os) {
  *os << t.name;
}

// hl is set to 1 so the test can see that a pass leaves it alone. Every other field keeps what
// default construction gives it.
PlaybackState StateWith(Motion motion, std::int16_t command, std::int16_t l) {
  PlaybackState s;
  s.m = motion.m;
  s.mm = motion.mm;
  s.n = command;
  s.l = l;
  s.hl = 1;
  return s;
}

class AdvanceFrameTransitions : public ::testing::TestWithParam<Transition> {};

TEST_P(AdvanceFrameTransitions, MovesAndLeavesTheMachineInItsNewState) {
  const Transition& t = GetParam();
  PlaybackState s = StateWith(t.before, t.command, t.l_before);
  AdvanceFrame(s);
  EXPECT_EQ(s.l, t.l_after);
  EXPECT_EQ(s.m, t.after.m);
  EXPECT_EQ(s.mm, t.after.mm);
  EXPECT_EQ(s.n, t.after.n);
  EXPECT_EQ(s.hl, 1) << "the stepping rule never touches the lift set";
}

// The last argument names each instance after its row, so names must stay unique and use only
// characters valid in test names. Run commands move two frames: minus at 1 gives 1 − 2 = −1, which
// wraps to 17, and plus at 16 gives 18, which wraps to 0. After the pass, n holds kRunning or
// kStopped in every row, never the command.
INSTANTIATE_TEST_SUITE_P(
    Table, AdvanceFrameTransitions,
    ::testing::Values(
        // No command: the running flags alone move the machine.
        Transition{"stopped_stays", kAtRest, kStopped, 5, 5, kAtRest},
        Transition{"start_run_moves_forward", kStartRun, kRunning, 5, 6, kStartRun},
        Transition{"forward_moves_forward", kForward, kRunning, 5, 6, kForward},
        Transition{"backward_moves_back", kBackward, kRunning, 5, 4, kBackward},
        Transition{"forward_wraps_17_to_0", kForward, kRunning, 17, 0, kForward},
        Transition{"backward_wraps_0_to_17", kBackward, kRunning, 0, 17, kBackward},
        // Run commands move two frames on the pass that takes them.
        Transition{"minus_from_stopped", kAtRest, kRunBackward, 5, 3, kBackward},
        Transition{"minus_while_forward", kForward, kRunBackward, 5, 3, kBackward},
        Transition{"minus_at_1_wraps_to_17", kAtRest, kRunBackward, 1, 17, kBackward},
        Transition{"plus_from_stopped", kAtRest, kRunForward, 5, 7, kForward},
        Transition{"plus_while_backward", kBackward, kRunForward, 5, 7, kForward},
        Transition{"plus_at_16_wraps_to_0", kStartRun, kRunForward, 16, 0, kForward},
        // Step commands move one frame from standstill or the start-up run...
        Transition{"star_from_stopped", kAtRest, kStepForward, 5, 6, kAtRest},
        Transition{"star_during_start_run", kStartRun, kStepForward, 5, 6, kAtRest},
        Transition{"star_at_17_wraps", kAtRest, kStepForward, 17, 0, kAtRest},
        Transition{"slash_from_stopped", kAtRest, kStepBackward, 5, 4, kAtRest},
        Transition{"slash_during_start_run", kStartRun, kStepBackward, 5, 4, kAtRest},
        Transition{"slash_at_0_wraps", kAtRest, kStepBackward, 0, 17, kAtRest},
        // ...and cancel against a running flag, only stopping the machine.
        Transition{"star_while_forward", kForward, kStepForward, 5, 5, kAtRest},
        Transition{"star_while_backward", kBackward, kStepForward, 5, 5, kAtRest},
        Transition{"slash_while_forward", kForward, kStepBackward, 5, 5, kAtRest},
        Transition{"slash_while_backward", kBackward, kStepBackward, 0, 0, kAtRest}),
    [](const auto& info) { return std::string(info.param.name); });

// Position varies fastest within each lift set, so hl 1, l 3 is index kPositionsPerLift + 3. The
// final count proves the sets and positions cover kFrameCount exactly.
TEST(CurrentSlot, CoversEveryLiftSetAndPosition) {
  PlaybackState s;
  int expected = 0;
  for (std::int16_t hl = 0; hl < kLiftSets; ++hl) {
    for (std::int16_t l = 0; l < kPositionsPerLift; ++l) {
      s.hl = hl;
      s.l = l;
      EXPECT_EQ(CurrentSlot(s).index, expected++);
    }
  }
  EXPECT_EQ(expected, kFrameCount);
}

// The expected positions hold only if a default state sits at position 0 with no running flag,
// since a flag would cancel the step. n is rewritten before each pass because a step leaves it
// stopped. Forward crosses the wrap twice, then backward comes down one cycle to 0.
TEST(AdvanceFrame, RepeatedStepsWalkTheWholeCycleInBothDirections) {
  PlaybackState s;
  for (int i = 1; i <= 2 * kPositionsPerLift; ++i) {
    s.n = kStepForward;
    AdvanceFrame(s);
    EXPECT_EQ(s.l, i % kPositionsPerLift);
  }
  for (int i = 1; i <= kPositionsPerLift; ++i) {
    s.n = kStepBackward;
    AdvanceFrame(s);
    EXPECT_EQ(s.l, (kPositionsPerLift - i) % kPositionsPerLift);
  }
}

// Many passes at once must land where as many single passes land, for every
// command and running state, across whole cycles and part cycles.
TEST(AdvanceFrames, MatchesAsManySinglePasses) {
  const Motion motions[] = {kAtRest, kStartRun, kForward, kBackward};
  const std::int16_t commands[] = {kStopped,     kRunning,     kRunForward,
                                   kRunBackward, kStepForward, kStepBackward};
  // The counts fall on each side of one and two 18-position cycles, plus large ones. The
  // single-pass loop is the reference.
  const std::uint64_t counts[] = {0, 1, 2, 17, 18, 19, 36, 1000, 123'457};
  for (const Motion& motion : motions) {
    for (const std::int16_t command : commands) {
      for (const std::uint64_t count : counts) {
        PlaybackState single = StateWith(motion, command, 5);
        for (std::uint64_t i = 0; i < count; ++i) AdvanceFrame(single);
        PlaybackState batched = StateWith(motion, command, 5);
        AdvanceFrames(batched, count);
        EXPECT_EQ(batched, single) << "n = " << command << ", m = " << motion.m
                                   << ", mm = " << motion.mm << ", passes = " << count;
      }
    }
  }
}

}  // namespace
}  // namespace vva
