/*
 * Decodes each holder's frame the first time it is asked for into one scratch buffer, cuts it into
 * pooled tiles and keeps the picture. Holder wraps Fill and ends the program when a frame cannot
 * be decoded.
 */
#include "ui/frame_holders.h"

#include <cstdlib>

#include "ui/program_exit.h"

namespace vva {

bool FrameHolders::Fill(int holder, std::string& error) {
  // Holders count from 1; at() throws for a number outside 1..kHolderCount.
  PictureRef& held = held_.at(static_cast<std::size_t>(holder - 1));
  if (held) return true;
  // Every pixel is written by the decoder, so the buffer is not cleared first.
  if (!decoded_frame_) {
    decoded_frame_.reset(new std::uint32_t[std::size_t{kFrameWidth} * kFrameHeight]);
  }
  if (!store_.Decode(holder, reinterpret_cast<std::uint8_t*>(decoded_frame_.get()), kFramePitch,
                     error)) {
    // The slot stays empty, so a later call tries the decode again.
    return false;
  }
  held = std::make_shared<TiledPicture>(tiles_.Add(decoded_frame_.get(), kFrameWidth));
  // filled_ counts only successful fills, so the buffer is freed after the last one.
  if (++filled_ == kHolderCount) decoded_frame_.reset();
  return true;
}

PictureRef FrameHolders::Holder(int holder) {
  std::string error;
  if (!Fill(holder, error)) ExitProgram(EXIT_FAILURE, error);
  return held_.at(static_cast<std::size_t>(holder - 1));
}

}  // namespace vva
