#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "frames/frame_set.h"
#include "frames/frame_store.h"
#include "picture/tiled_frame.h"
#include "playback/frame.h"

namespace vva {

// The frames as the window holds them: each decoded the first time it is
// asked for, kept as shared tiles, and then shared by reference until the
// program ends, so every frame stays ready to show without decoding.
class DecodedFrames {
 public:
  explicit DecodedFrames(FrameStore store) : store_(std::move(store)) {}

  // The frame in `slot`, decoded unless it already is; null, with the
  // reason in `error`, when it cannot be decoded.
  FrameRef Get(FrameSlot slot, std::string& error);

 private:
  FrameStore store_;
  TilePool tiles_;
  // Where a frame is decoded before it is cut into tiles; let go once every
  // frame is held.
  std::unique_ptr<std::uint32_t[]> decoded_frame_;
  int held_count_ = 0;
  std::array<FrameRef, kFrameCount> held_{};
};

}  // namespace vva
