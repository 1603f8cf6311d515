#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "frames/frame_store.h"
#include "frames/holder_order.h"
#include "picture/tiled_frame.h"
#include "playback/picture.h"

namespace vva {

// The hidden picture holders: one frame each, decoded the first time it is
// asked for, kept as shared tiles, and then shared by reference until the
// program ends. Every frame stays ready to show without decoding.
class FrameHolders {
 public:
  explicit FrameHolders(FrameStore store) : store_(std::move(store)) {}

  // Decodes holder `holder` (1..54) unless it is filled; false, with the
  // reason in `error`, when its frame cannot be decoded.
  bool Fill(int holder, std::string& error);

  // The picture of holder `holder`. A frame that cannot be decoded ends the
  // program with a line naming it.
  PictureRef Holder(int holder);

 private:
  FrameStore store_;
  TilePool tiles_;
  // Where a frame is decoded before it is cut into tiles; let go once every
  // holder is filled.
  std::unique_ptr<std::uint32_t[]> decoded_frame_;
  int filled_ = 0;
  std::array<PictureRef, kHolderCount> held_{};  // index holder - 1
};

}  // namespace vva
