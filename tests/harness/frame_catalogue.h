#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "capture.h"
#include "frames/frame_geometry.h"
#include "picture/picture_layout.h"

namespace vva::harness {

// The 54 embedded frames as the viewer shows them at one screen scale,
// decoded once, to tell which slot a capture shows: at 1x (the default) the
// 1x frames as drawn; otherwise the 2x frames, drawn at the shown size by
// the program's own resampler where that is not 2x.
class FrameCatalogue {
 public:
  explicit FrameCatalogue(const PictureLayout& layout = {});

  const PictureLayout& layout() const { return layout_; }
  // Where the picture's top-left pixel lies in the viewer's client area.
  Point origin() const { return {layout_.edge, layout_.edge}; }

  struct Match {
    int slot;
    double mean_difference;  // per channel, 0 for an exact match
  };
  // The slot whose frame is closest to the picture whose top-left pixel is
  // `origin` in the capture; slot -1 when the capture is too small.
  Match Identify(const Capture& capture, Point origin) const;
  // Only an exact match, without the slow search: cheap enough to poll with.
  std::optional<int> ExactSlot(const Capture& capture, Point origin) const;
  // The first slot whose frame holds exactly the pixels of `part` in
  // `area_in_frame`, a capture of that area alone: to watch a small part of
  // a picture.
  std::optional<int> ExactSlotIn(const Capture& part, const Area& area_in_frame) const;

 private:
  Area PictureAt(Point origin) const;

  PictureLayout layout_;
  std::array<Capture, kFrameCount> frames_;
  std::array<std::uint64_t, kFrameCount> hashes_{};
};

// The slot `steps` cam positions further round the cycle of the same lift set.
int Around(int slot, int steps);

}  // namespace vva::harness
