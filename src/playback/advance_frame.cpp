#include "playback/advance_frame.h"

namespace vva {
namespace {

constexpr int kCycle = kPositionsPerLift;

// Every sum below is non-negative, so a plain remainder wraps the cycle.
std::int16_t Wrap(int position) {
  return static_cast<std::int16_t>(position % kCycle);
}

}  // namespace

void AdvanceFrame(PlaybackState& s) {
  using namespace PlaybackCommand;
  // The six tests run in this order and each sees what the ones before it
  // left; a run command thereby moves two frames on the pass that takes it.
  if (s.n == kRunBackward) {
    s.l = Wrap(kCycle - 1 + s.l);
    s.mm = 0;
    s.m = 1;
    s.n = kRunning;
  }
  if (s.n == kRunForward) {
    s.l = Wrap(1 + s.l);
    s.m = 0;
    s.mm = 1;
    s.n = kRunning;
  }
  // A step cancels against a set running flag: it then only stops the machine.
  if (s.n == kStepBackward) {
    s.l = Wrap(kCycle - 1 + s.l + s.m + s.mm);
    s.mm = 0;
    s.m = 0;
    s.n = kStopped;
  }
  if (s.n == kStepForward) {
    s.l = Wrap(kCycle + s.l + 1 - s.m - s.mm);
    s.mm = 0;
    s.m = 0;
    s.n = kStopped;
  }
  if (s.n != kStopped && s.m == 0) s.l = Wrap(s.n + s.l);
  if (s.m == 1) s.l = Wrap(kCycle - 1 + s.l);
}

void AdvanceFrames(PlaybackState& s, std::uint64_t passes) {
  if (passes == 0) return;
  AdvanceFrame(s);
  // The first pass consumed the command, so n is now a running switch and
  // every further pass moves l by the same amount round the cycle and
  // changes nothing else: a whole number of cycles leaves l where it is.
  for (std::uint64_t i = (passes - 1) % kCycle; i > 0; --i) AdvanceFrame(s);
}

FrameSlot CurrentSlot(const PlaybackState& s) {
  return FrameSlot{kPositionsPerLift * s.hl + s.l};
}

}  // namespace vva
