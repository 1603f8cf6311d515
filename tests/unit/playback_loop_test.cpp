#include "playback/playback_loop.h"

#include <gtest/gtest.h>

#include "scripted_window.h"

namespace vva {
namespace {

using testing::InstantClock;
using testing::ScriptedWindow;

constexpr int kLoadingPasses = kFrameSlots - 1;

struct Fixture {
  PlaybackState state;
  ScriptedWindow window;
  InstantClock clock;
  PlaybackLoop loop{state, window, clock};

  std::vector<int> RunPasses(int passes) {
    for (int i = 0; i < passes; ++i) loop.Pass();
    return {window.shown_slots.begin() + 1, window.shown_slots.end()};
  }
};

TEST(PlaybackLoopStart, ShowsSlotZeroFirstThenFillsTheTableWithOneEventPassPerSlot) {
  Fixture f;
  f.window.script[0] = [&] { EXPECT_EQ(f.window.shown_slots, std::vector<int>{0}); };
  f.loop.Start();
  EXPECT_EQ(f.window.shown_slots, std::vector<int>{0});
  EXPECT_EQ(f.window.event_passes, kLoadingPasses);
  ASSERT_EQ(f.window.holder_requests.size(), static_cast<std::size_t>(kFrameSlots));
  for (int slot = 0; slot < kFrameSlots; ++slot) {
    EXPECT_EQ(f.window.holder_requests[static_cast<std::size_t>(slot)], slot + 1);
    // Shared with the holder, not a copy.
    EXPECT_EQ(f.loop.table()[static_cast<std::size_t>(slot)].get(),
              f.window.holders[slot + 1].get());
  }
  EXPECT_EQ(f.state.n, PlaybackCommand::kRunning);
  EXPECT_EQ(f.state.k, 1'000'000);
  EXPECT_EQ(f.state.hl, 1);
}

TEST(PlaybackLoop, WithNoInputPlaysTheLargeLiftCycleForever) {
  Fixture f;
  f.loop.Start();
  std::vector<int> expected;
  for (int i = 19; i <= 35; ++i) expected.push_back(i);
  expected.push_back(18);
  expected.push_back(19);
  expected.push_back(20);
  EXPECT_EQ(f.RunPasses(static_cast<int>(expected.size())), expected);
  EXPECT_EQ(f.window.event_passes, kLoadingPasses + static_cast<int>(expected.size()));
}

TEST(PlaybackLoopStart, InputDuringLoadingIsOverwrittenButPositionAndModeStay) {
  Fixture f;
  // A lift change and a run-backwards command typed while the table fills,
  // plus a click that turns on pointer stepping with the stopped state saved.
  f.window.script[3] = [&] {
    f.state.hl = 2;
    f.state.n = PlaybackCommand::kRunBackward;
    f.state.nm = 1;
    f.state.n1 = 0;
  };
  f.window.script[10] = [&] { f.state.l = 7; };
  f.loop.Start();
  EXPECT_EQ(f.state.hl, 1);
  EXPECT_EQ(f.state.n, PlaybackCommand::kRunning);
  EXPECT_EQ(f.state.nm, 1);
  EXPECT_EQ(f.state.n1, 0);
  EXPECT_EQ(f.RunPasses(2), (std::vector<int>{18 + 8, 18 + 9}));
}

TEST(PlaybackLoop, CommandsWrittenDuringAPauseActOnTheNextPass) {
  Fixture f;
  f.loop.Start();
  const int first = kLoadingPasses;
  // "*" stops after one step, a second "*" moves exactly one more, "-" then
  // runs back two and one per pass, and the last of several commands wins.
  f.window.script[first + 1] = [&] { f.state.n = PlaybackCommand::kStepForward; };
  f.window.script[first + 3] = [&] { f.state.n = PlaybackCommand::kStepForward; };
  f.window.script[first + 5] = [&] {
    f.state.n = PlaybackCommand::kRunForward;
    f.state.n = PlaybackCommand::kRunBackward;
  };
  f.window.script[first + 7] = [&] { f.state.hl = 2; };
  EXPECT_EQ(f.RunPasses(10), (std::vector<int>{19, 20, 21, 21, 22, 22, 20, 19, 36 + 0, 36 + 17}));
}

}  // namespace
}  // namespace vva
