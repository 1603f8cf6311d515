/*
 * Turns a pause `k` into whole passes of the count and their length, and moves PassCadence's due
 * time forward by whole passes of that length.
 */
#include "playback/pacing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vva {

std::uint64_t PauseCountPasses(double k) {
  // The negated comparison is also true for NaN, so a pause that is not a number counts no passes.
  if (!(k >= 0)) return 0;
  // Far beyond any pause the handlers can set; keeps the conversion defined.
  constexpr double kMostPasses = 1e15;
  if (k >= kMostPasses) return static_cast<std::uint64_t>(kMostPasses) + 1;
  return static_cast<std::uint64_t>(std::floor(k)) + 1;
}

std::chrono::nanoseconds PauseDuration(double k) {
  return PauseCountPasses(k) * kCountPassDuration;
}

namespace {

std::chrono::nanoseconds PassLength(double k) {
  return std::max(PauseDuration(k), kCountPassDuration);
}

}  // namespace

std::uint64_t PassCadence::DueBy(PauseClock::TimePoint now, double k) const {
  if (now < next_) return 0;
  // Counts every pass whose start lies in [next_, now]: with k = 1 a pass is 2 x 100 ns = 200 ns,
  // so now = next_ + 250 ns gives 250 / 200 = 1, plus 1, so 2 due.
  return static_cast<std::uint64_t>((now - next_) / PassLength(k)) + 1;
}

void PassCadence::Passed(std::uint64_t passes, double k) {
  next_ += PassLength(k) * static_cast<std::int64_t>(passes);
}

}  // namespace vva
