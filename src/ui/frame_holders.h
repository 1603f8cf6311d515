#pragma once

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "frames/frame_store.h"
#include "frames/holder_order.h"
#include "picture/tiled_frame.h"
#include "playback/picture.h"

namespace vva {

// The hidden picture holders: one frame each, decoded the first time it is
// asked for, kept as shared tiles, and then shared by reference until the
// program ends. Every frame stays ready to show without decoding.
//
// The first frame is needed the moment the window appears, and making and
// mapping the window keeps the main thread waiting on the display server:
// so holder 1 is decoded on a thread of its own from the moment the holders
// exist, and the first request for it waits for that. The holders are made
// once the display is open, because the decoder reads the environment as it
// starts and opening the display writes it.
class FrameHolders {
 public:
  explicit FrameHolders(FrameStore store);
  ~FrameHolders();
  FrameHolders(const FrameHolders&) = delete;
  FrameHolders& operator=(const FrameHolders&) = delete;

  // The picture of holder `holder` (1..54). A frame that cannot be decoded
  // ends the program with a line naming it.
  PictureRef Holder(int holder);

 private:
  // Decodes `holder` into its slot; on failure leaves the slot empty and
  // says why in `error`.
  void Decode(int holder, std::string& error);
  void FinishFirstDecode();

  FrameStore store_;
  TilePool tiles_;
  // Where a frame is decoded before it is cut into tiles; let go once every
  // holder is filled.
  std::vector<std::uint32_t> decoded_frame_;
  int filled_ = 0;
  std::array<PictureRef, kHolderCount> held_{};  // index holder - 1
  std::string first_error_;
  std::thread first_decode_;
};

}  // namespace vva
