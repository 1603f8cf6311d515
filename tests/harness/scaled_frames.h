#pragma once

#include <array>
#include <optional>

#include "capture.h"
#include "frames/frame_set.h"
#include "frames/frame_store.h"

namespace vva::harness {

// The 54 frames as the window shows them at a size of its own: the 1x
// frames at 512 x 384, the 2x frames as drawn at 1024 x 768, and any other
// size resampled from the 2x frames (as the program does, with
// vva::Resample), to tell which slot a capture of a scaled window shows and
// how far from it the picture is.
class ScaledFrames {
 public:
  explicit ScaledFrames(FrameSize shown);

  FrameSize shown() const { return shown_; }

  // The picture of `slot` at that size, made anew.
  Capture Picture(int slot) const;

  struct Match {
    int slot = -1;                // -1 when the capture does not hold the picture
    double mean_difference = -1;  // per channel over the whole picture, 0 when exact
    int max_difference = -1;      // the largest of any channel of any pixel
  };
  // The slot whose picture is closest to the one whose top-left pixel is
  // `origin` in `capture`, told on a sparse grid, then compared in full.
  Match Closest(const Capture& capture, Point origin) const;

 private:
  FrameSize shown_;
  mutable std::optional<FrameStore> store_;
  // Every kSampleStep-th pixel of each slot's picture, both ways.
  std::array<Capture, kFrameCount> samples_;
};

}  // namespace vva::harness
