#include "playback/playback_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include "input/key_handler.h"
#include "input/pointer_handlers.h"
#include "recording_quit.h"
#include "scripted_window.h"

namespace vva {
namespace {

using namespace std::chrono_literals;
using testing::InstantClock;
using testing::RecordingQuit;
using testing::ScriptedWindow;

constexpr int kLoadingPasses = kFrameCount - 1;
// The start pause: 1,000,001 passes of the count.
constexpr std::chrono::nanoseconds kStartPause = 100'000'100ns;

struct Fixture {
  PlaybackState state;
  InstantClock clock;
  ScriptedWindow window{clock};
  PlaybackLoop loop{state, window, clock};
  RecordingQuit quit;

  // Sleeps and runs what is due until `shows` more frames have been shown;
  // returns the slots they showed.
  std::vector<int> RunUntilShown(std::size_t shows) {
    const std::size_t before = window.shown_slots.size();
    while (window.shown_slots.size() < before + shows) clock.SleepUntil(loop.RunDue());
    return {window.shown_slots.begin() + static_cast<std::ptrdiff_t>(before),
            window.shown_slots.end()};
  }
};

TEST(PlaybackLoopStart, ShowsSlotZeroFirstThenFillsTheTableAndRunsTheFirstPass) {
  Fixture f;
  f.window.script[0] = [&] { EXPECT_EQ(f.window.shown_slots, std::vector<int>{0}); };
  f.loop.Start();
  // The first pass follows the loading at once: large lift, one frame on.
  EXPECT_EQ(f.window.shown_slots, (std::vector<int>{0, 19}));
  EXPECT_EQ(f.window.event_passes, kLoadingPasses);
  ASSERT_EQ(f.window.frame_requests.size(), static_cast<std::size_t>(kFrameCount));
  for (int slot = 0; slot < kFrameCount; ++slot) {
    EXPECT_EQ(f.window.frame_requests[static_cast<std::size_t>(slot)], slot);
    // Shared with the window, not a copy.
    EXPECT_EQ(f.loop.table()[static_cast<std::size_t>(slot)].get(), f.window.frames[slot].get());
  }
  EXPECT_EQ(f.state.n, PlaybackCommand::kRunning);
  EXPECT_EQ(f.state.k, 1'000'000);
  EXPECT_EQ(f.state.hl, 1);
}

TEST(PlaybackLoop, FramesRemadeTakesTheWindowsNewFramesAndShowsTheSameSlot) {
  Fixture f;
  f.loop.Start();
  f.RunUntilShown(5);
  const PlaybackState before = f.state;
  const int showing = f.window.shown_slots.back();
  // The window has made its frames anew, at another scale.
  const std::map<int, FrameRef> old_frames = f.window.frames;
  f.window.frames.clear();
  f.loop.FramesRemade();
  EXPECT_EQ(f.window.shown_slots.back(), showing);
  for (int slot = 0; slot < kFrameCount; ++slot) {
    const Frame* held = f.loop.table()[static_cast<std::size_t>(slot)].get();
    EXPECT_EQ(held, f.window.frames[slot].get()) << slot;
    EXPECT_NE(held, old_frames.at(slot).get()) << slot;
  }
  EXPECT_EQ(f.state.n, before.n);
  EXPECT_EQ(f.state.hl, before.hl);
  EXPECT_EQ(f.state.k, before.k);
  // And it plays on from there.
  EXPECT_EQ(f.RunUntilShown(1), std::vector<int>{18 + (showing - 18 + 1) % 18});
}

TEST(PlaybackLoop, WithNoInputPlaysTheLargeLiftCycleForever) {
  Fixture f;
  f.loop.Start();
  std::vector<int> expected;
  for (int i = 20; i <= 35; ++i) expected.push_back(i);
  expected.push_back(18);
  expected.push_back(19);
  expected.push_back(20);
  EXPECT_EQ(f.RunUntilShown(expected.size()), expected);
  EXPECT_EQ(f.window.event_passes, kLoadingPasses + static_cast<int>(expected.size()));
}

TEST(PlaybackLoopStart, InputDuringLoadingIsOverwrittenButPositionAndModeStay) {
  Fixture f;
  // A lift change and a run-backwards command typed while the table fills,
  // plus a click that starts turning by hand with the stopped state saved.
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
  EXPECT_EQ(f.window.shown_slots.back(), 18 + 8);
  EXPECT_EQ(f.RunUntilShown(1), (std::vector<int>{18 + 9}));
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
  EXPECT_EQ(f.RunUntilShown(9), (std::vector<int>{20, 21, 21, 22, 22, 20, 19, 36 + 0, 36 + 17}));
}

// Input that reaches the window at a given time after the clock's zero; the
// loop starts at zero.
struct Arrival {
  std::chrono::nanoseconds at;
  std::function<void(PlaybackState&, QuitRequest&)> input;
};

struct TimedCase {
  const char* name;
  std::vector<Arrival> arrivals;
  std::vector<int> shown;  // slots shown after the first pass, one per present
  // Between two presents from the third on: the pause, or the refresh
  // interval when the pause is shorter.
  std::chrono::nanoseconds present_spacing;
  std::chrono::nanoseconds longest_event_wait;
};

void Pause(PlaybackState& s, double k) {
  s.k = k;
}
void Key(PlaybackState& s, QuitRequest& quit, char16_t code) {
  OnPictureKey(s, quit, code);
}
void Move(PlaybackState& s, float ypos) {
  OnPicturePointerMove(s, 0, 0, 3.0f, ypos);
}

// A pause of 19 is 20 passes of the count, 2 µs: 8,000 passes fall due in
// each 16 ms refresh interval, which moves a running machine 8,000 mod 18 = 8
// frames from one present to the next, as far as 8,000 single passes would.
TEST(PlaybackLoopRunDue, RunsEveryDuePassButShowsOnlyWhatTheScreenCanShow) {
  const auto refresh = ScriptedWindow::kRefresh;
  const TimedCase cases[] = {
      {"at the start speed: one pass per pause, each shown",
       {},
       {20, 21, 22, 23, 24, 25},
       kStartPause,
       kStartPause},
      {"a 2 us pause: the passes between two presents advance together",
       {{100ms, [](auto& s, auto&) { Pause(s, 19); }}},
       {20, 28, 18, 26, 34, 24, 32},
       refresh,
       refresh},
      {"a key mid-pause at the start speed acts on the next due pass",
       {{150ms, [](auto& s, auto& q) { Key(s, q, u'/'); }}},
       {20, 19, 19, 19},
       kStartPause,
       kStartPause},
      // At the present of 148 ms, 7,999 passes run forwards, then "/" steps
      // back one and stops: 0 + 7,998 mod 18 = 6.
      {"a key mid-refresh at 2 us acts on the pass the next present shows",
       {{100ms, [](auto& s, auto&) { Pause(s, 19); }},
        {140ms, [](auto& s, auto& q) { Key(s, q, u'/'); }}},
       {20, 28, 18, 24, 24, 24},
       refresh,
       refresh},
      // The first burst ends the start run with one step forward; the
      // second, upwards, steps one back; a lone move down steps forward.
      {"turning by hand: one step per burst of moves",
       {{10ms, [](auto& s, auto&) { OnPictureClick(s); }},
        {20ms, [](auto& s, auto&) { Move(s, 5); }},
        {30ms, [](auto& s, auto&) { Move(s, 6); }},
        {40ms, [](auto& s, auto&) { Move(s, 7); }},
        {117ms, [](auto& s, auto&) { Move(s, 6); }},
        {118ms, [](auto& s, auto&) { Move(s, 5); }},
        {119ms, [](auto& s, auto&) { Move(s, 4); }},
        {133ms, [](auto& s, auto&) { Move(s, 10); }}},
       {20, 20, 19, 20, 20, 20},
       refresh,
       kStartPause},
  };
  for (const TimedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    for (const Arrival& a : c.arrivals) {
      f.window.arrivals[a.at] = [&f, input = a.input] { input(f.state, f.quit); };
    }
    f.loop.Start();
    const int events_before = f.window.event_passes;
    EXPECT_EQ(f.RunUntilShown(c.shown.size()), c.shown);
    // Every present of the loop follows exactly one event pass.
    EXPECT_EQ(f.window.event_passes - events_before, static_cast<int>(c.shown.size()));
    const auto& at = f.window.shown_at;
    for (std::size_t i = 3; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], c.present_spacing);
    for (const Arrival& a : c.arrivals) {
      const PauseClock::TimePoint arrived{a.at};
      PauseClock::TimePoint ran{};
      for (const auto& pass : f.window.event_passes_at) {
        if (pass >= arrived) {
          ran = pass;
          break;
        }
      }
      EXPECT_GE(ran, arrived);
      EXPECT_LE(ran - arrived, c.longest_event_wait) << "arrival at " << a.at.count() << " ns";
    }
  }
}

// A thread held up long past the time it was to be called does not make up
// for it: it runs the passes due until shortly after that time, and the next
// pass comes a whole pause after the late one. A call that is only a little
// late runs every pass that fell due.
TEST(PlaybackLoopRunDue, PassesDueWhileHeldUpAreDroppedNotCaughtUp) {
  struct Case {
    const char* name;
    double k;
    std::chrono::nanoseconds late;
    int moved;                           // frames moved by the late call
    std::chrono::nanoseconds next_pass;  // from the late call
  };
  const Case cases[] = {
      {"start speed, a little late", 1'000'000, 30ms, 1, kStartPause - 30ms},
      {"start speed, held up", 1'000'000, 250ms, 1, kStartPause},
      // The passes that fell due up to 50 ms after the wake: 33,000.
      {"2 us, held up", 19, 250ms, 33'000 % 18, 2us},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.window.arrivals[100ms] = [&f, k = c.k] { Pause(f.state, k); };
    f.loop.Start();
    f.RunUntilShown(1);  // the events at the end of the start pause set k
    const auto wake = f.loop.RunDue();
    const int before = f.state.l;
    f.clock.SleepUntil(wake + c.late);
    const auto next = f.loop.RunDue();
    EXPECT_EQ((f.state.l - before + kPositionsPerLift) % kPositionsPerLift, c.moved);
    // The next call: the next due pass, or the next present if later.
    EXPECT_EQ(next,
              std::max(f.clock.Now() + c.next_pass, f.clock.Now() + ScriptedWindow::kRefresh));
  }
}

// A negative pause counts no pass of the count, yet a pass still takes one:
// a finite number of passes falls due, and the thread still sleeps until the
// next present.
TEST(PlaybackLoopRunDue, NegativePauseRunsAtTheFastestCountedSpeed) {
  Fixture f;
  f.window.arrivals[100ms] = [&] { Pause(f.state, -40); };
  f.loop.Start();
  const std::vector<int> fast = f.RunUntilShown(4);
  Fixture g;
  g.window.arrivals[100ms] = [&] { Pause(g.state, 0); };
  g.loop.Start();
  EXPECT_EQ(fast, g.RunUntilShown(4));
  EXPECT_EQ(f.window.shown_at.back() - f.window.shown_at[f.window.shown_at.size() - 2],
            ScriptedWindow::kRefresh);
}

}  // namespace
}  // namespace vva
