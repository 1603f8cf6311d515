#include "playback/pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ui/steady_pause_clock.h"

namespace vva {
namespace {

using namespace std::chrono_literals;

TEST(PauseCountPasses, FollowsTheCountedLoop) {
  struct Case {
    double k;
    std::uint64_t passes;
  };
  const Case cases[] = {
      {0, 1},           {0.5, 1},  {0.999, 1}, {1, 2},    {2.7, 3}, {1'000'000, 1'000'001},
      {80'000, 80'001}, {-0.5, 0}, {-1, 0},    {-1e9, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PauseCountPasses(c.k), c.passes) << "k = " << c.k;
}

TEST(PauseDuration, StartPauseIsAboutATenthOfASecondAndStaysProportional) {
  using Millis = std::chrono::duration<double, std::milli>;
  EXPECT_NEAR(Millis(PauseDuration(1'000'000)).count(), 100.0, 0.01);
  EXPECT_EQ(PauseDuration(-3), 0ns);
  EXPECT_EQ(PauseDuration(0), kCountPassDuration);
  EXPECT_EQ(PauseDuration(79'999.5) * 2, PauseDuration(159'999));
}

TEST(PassCadence, CountsThePassesDueAndKeepsTheirOwnTimes) {
  struct Case {
    const char* name;
    std::chrono::nanoseconds woke_after;  // since the last pass ran
    double k;
    std::uint64_t due;
  };
  const Case cases[] = {
      {"before the next pass", 99ms, 1'000'000, 0},
      {"right at it", 100'000'100ns, 1'000'000, 1},
      {"overslept by almost a pause", 200'000'199ns, 1'000'000, 1},
      {"overslept by two pauses", 300'000'300ns, 1'000'000, 3},
      {"a refresh at 2 us passes", 16ms, 19, 8000},
      {"a pause of no count still takes one pass of it", 1ms, -5, 10'000},
      {"a fractional pause counts whole passes", 10us, 2.7, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PassCadence cadence;
    const PauseClock::TimePoint start{1s};
    cadence.Restart(start);
    cadence.Passed(1, c.k);
    const auto next = cadence.next();
    EXPECT_EQ(next - start, std::max(PauseDuration(c.k), kCountPassDuration));
    EXPECT_EQ(cadence.DueBy(start + c.woke_after, c.k), c.due);
    // Passing them keeps the cadence: the next one falls due on its own time,
    // not a pause after the late wake.
    cadence.Passed(c.due, c.k);
    EXPECT_EQ(cadence.next() - next,
              std::max(PauseDuration(c.k), kCountPassDuration) * static_cast<std::int64_t>(c.due));
  }
}

// The real clock, on whatever system the tests run: a sleep never ends
// before its deadline, and the reading moves in steps far finer than a
// millisecond (a clock that moved in system ticks would shake the period).
TEST(SteadyPauseClock, NeverWakesEarlyAndReadsFinerThanAMillisecond) {
  SteadyPauseClock clock;
  for (const std::chrono::nanoseconds wait : {0ns, 1ns, 300'000ns, 2'000'000ns, 7'000'000ns}) {
    const auto deadline = clock.Now() + wait;
    clock.SleepUntil(deadline);
    EXPECT_GE(clock.Now(), deadline) << wait.count() << " ns";
  }
  const auto first = clock.Now();
  auto next = first;
  for (int reading = 0; reading < 100'000'000 && next == first; ++reading) next = clock.Now();
  EXPECT_GT(next, first);
  EXPECT_LT(next - first, 100us);
}

}  // namespace
}  // namespace vva
