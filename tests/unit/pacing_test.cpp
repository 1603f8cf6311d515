#include "playback/pacing.h"

#include <gtest/gtest.h>

#include <vector>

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

// A clock that only moves when told: Now() returns the current time, sleeps
// jump to their deadline, and `work` is added before each Now().
class FakeClock final : public PauseClock {
 public:
  TimePoint Now() override { return now_; }
  void SleepUntil(TimePoint deadline) override {
    sleeps.push_back(deadline - now_);
    now_ = deadline;
  }
  void Advance(std::chrono::nanoseconds d) { now_ += d; }

  std::vector<std::chrono::nanoseconds> sleeps;

 private:
  TimePoint now_{};
};

TEST(Pacer, AbsorbsTheWorkBetweenPausesIntoASteadyPeriod) {
  FakeClock clock;
  Pacer pacer(clock);
  pacer.Restart();
  const auto pause = PauseDuration(1'000'000);
  auto previous_end = clock.Now();
  for (int pass = 0; pass < 5; ++pass) {
    clock.Advance(3ms);  // drawing and events
    pacer.Wait(1'000'000);
    EXPECT_EQ(clock.Now() - previous_end, pause);
    previous_end = clock.Now();
  }
  ASSERT_EQ(clock.sleeps.size(), 5u);
  EXPECT_EQ(clock.sleeps.back(), pause - 3ms);
}

TEST(Pacer, DoesNotSleepWhenTheWorkOutranThePauseAndDoesNotHurryAfterwards) {
  FakeClock clock;
  Pacer pacer(clock);
  pacer.Restart();
  clock.Advance(500ms);  // a stall far longer than the pause
  pacer.Wait(1'000'000);
  EXPECT_TRUE(clock.sleeps.empty());
  pacer.Wait(1'000'000);
  ASSERT_EQ(clock.sleeps.size(), 1u);
  EXPECT_EQ(clock.sleeps[0], PauseDuration(1'000'000)) << "the next pause is a full one";
}

TEST(Pacer, NegativePauseNeverSleeps) {
  FakeClock clock;
  Pacer pacer(clock);
  pacer.Restart();
  for (int i = 0; i < 3; ++i) pacer.Wait(-12.5);
  EXPECT_TRUE(clock.sleeps.empty());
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
