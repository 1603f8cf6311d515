#pragma once

#include <array>

#include "frames/frame_store.h"
#include "frames/holder_order.h"
#include "playback/picture.h"

namespace vva {

// The hidden picture holders: one decoded frame each, made the first time
// it is asked for and then shared by reference until the program ends.
class FrameHolders {
 public:
  explicit FrameHolders(FrameStore store) : store_(std::move(store)) {}

  // The picture of holder `holder` (1..54). A frame that cannot be decoded
  // ends the program with a line naming it.
  PictureRef Holder(int holder);

 private:
  FrameStore store_;
  std::array<PictureRef, kHolderCount> decoded_{};  // index holder - 1
};

}  // namespace vva
