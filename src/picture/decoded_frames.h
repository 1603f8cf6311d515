#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "frames/frame_geometry.h"
#include "frames/frame_store.h"
#include "picture/tiled_frame.h"
#include "playback/frame.h"

namespace vva {

// The frames as the window holds them: each decoded the first time it is
// asked for, drawn at the size it is shown at where the store holds
// another, kept as shared tiles, and then shared by reference until the
// program ends (or the screen's scale changes), so every frame stays ready
// to show without decoding.
class DecodedFrames {
 public:
  // Shown at the store's own size.
  explicit DecodedFrames(FrameStore store) : store_(std::move(store)), shown_(store_.size()) {}
  // Shown at `shown`, a whole number of tiles across and down.
  DecodedFrames(FrameStore store, FrameSize shown) : store_(std::move(store)), shown_(shown) {}

  // The frame in `slot`, decoded unless it already is; null, with the
  // reason in `error`, when it cannot be decoded.
  FrameRef Get(FrameSlot slot, std::string& error);

 private:
  FrameStore store_;
  FrameSize shown_;
  std::shared_ptr<TilePool> tiles_ = std::make_shared<TilePool>();
  // Where a frame is decoded, and drawn at the shown size, before it is cut
  // into tiles; let go once every frame is held.
  std::unique_ptr<std::uint32_t[]> decoded_frame_;
  std::unique_ptr<std::uint32_t[]> resampled_frame_;
  int held_count_ = 0;
  std::array<FrameRef, kFrameCount> held_{};
};

}  // namespace vva
