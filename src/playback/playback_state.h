#pragma once

#include <cstdint>

namespace vva {

// Values carried by `n`: a pending command until AdvanceFrame consumes it,
// afterwards the running switch (0 stopped, 1 running in the direction of `m`).
namespace PlaybackCommand {
inline constexpr std::int16_t kStopped = 0;
inline constexpr std::int16_t kRunning = 1;
inline constexpr std::int16_t kRunBackward = -1;
inline constexpr std::int16_t kRunForward = 3;
inline constexpr std::int16_t kStepBackward = -2;
inline constexpr std::int16_t kStepForward = 2;
}  // namespace PlaybackCommand

inline constexpr int kPositionsPerLift = 18;
inline constexpr int kLiftSets = 3;

// The one place through which the handlers and the run loop talk. Every
// field starts at 0, as a field nobody has written yet must read.
struct PlaybackState {
  double k = 0;         // pause length in counted passes; whole or fractional
  std::int16_t l = 0;   // position in the cycle, 0..17
  std::int16_t m = 0;   // running backwards
  std::int16_t mm = 0;  // running forwards, set only by a run-forward command
  std::int16_t n = 0;   // PlaybackCommand
  std::int16_t m1 = 0;  // copies of m, mm, n held while turning by hand
  std::int16_t mm1 = 0;
  std::int16_t n1 = 0;
  std::int16_t nm = 0;  // pointer mode: 0 speed mode, 1 turning by hand
  float yyy = 0;        // ypos of the last pointer move seen turning by hand
  std::int16_t hl = 0;  // lift set, 0..2

  friend bool operator==(const PlaybackState&, const PlaybackState&) = default;
};

}  // namespace vva
