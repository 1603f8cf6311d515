#include "playback/pacing.h"

#include <cmath>
#include <limits>

namespace vva {

std::uint64_t PauseCountPasses(double k) {
  if (!(k >= 0)) return 0;
  // Far beyond any pause the handlers can set; keeps the conversion defined.
  constexpr double kMostPasses = 1e15;
  if (k >= kMostPasses) return static_cast<std::uint64_t>(kMostPasses) + 1;
  return static_cast<std::uint64_t>(std::floor(k)) + 1;
}

std::chrono::nanoseconds PauseDuration(double k) {
  return PauseCountPasses(k) * kCountPassDuration;
}

void Pacer::Wait(double k) {
  const auto deadline = last_ + PauseDuration(k);
  const auto now = clock_.Now();
  if (deadline <= now) {
    last_ = now;
    return;
  }
  clock_.SleepUntil(deadline);
  last_ = deadline;
}

}  // namespace vva
