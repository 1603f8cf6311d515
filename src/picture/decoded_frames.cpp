#include "picture/decoded_frames.h"

namespace vva {

FrameRef DecodedFrames::Get(FrameSlot slot, std::string& error) {
  FrameRef& held = held_.at(slot.at());
  if (held) return held;
  // Every pixel is written by the decoder, so the buffer is not cleared first.
  if (!decoded_frame_) {
    decoded_frame_.reset(new std::uint32_t[std::size_t{kFrameWidth} * kFrameHeight]);
  }
  if (!store_.Decode(slot, reinterpret_cast<std::uint8_t*>(decoded_frame_.get()), kFramePitch,
                     error)) {
    return nullptr;
  }
  held = std::make_shared<TiledFrame>(tiles_.Add(decoded_frame_.get(), kFrameWidth));
  if (++held_count_ == kFrameCount) decoded_frame_.reset();
  return held;
}

}  // namespace vva
