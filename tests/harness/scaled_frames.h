#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "capture.h"
#include "frames/frame_set.h"
#include "picture/picture_layout.h"

namespace vva::harness {

// The 54 frames as the viewer shows them at one screen scale: decoded from
// the set that scale is drawn from and, where the scale is not that set's
// own, drawn at the shown size by the program's resampler. Told apart by
// hashes of their exact pixels.
class ScaledFrames {
 public:
  explicit ScaledFrames(const PictureLayout& layout);

  const PictureLayout& layout() const { return layout_; }
  // Where the frame's top-left pixel lies in the client area.
  Point origin() const { return {layout_.edge, layout_.edge}; }
  // The slot whose frame the capture shows, pixel for pixel, at origin().
  std::optional<int> ExactSlot(const Capture& capture) const;
  // The mean difference per channel between the capture's picture and the
  // frame in `slot`; for telling how far off a picture is.
  double MeanDifference(const Capture& capture, int slot) const;

 private:
  PictureLayout layout_;
  std::array<Capture, kFrameCount> frames_;
  std::array<std::uint64_t, kFrameCount> hashes_{};
};

}  // namespace vva::harness
