#include "ui/frame_holders.h"

#include <string>

#include "ui/program_exit.h"

namespace vva {

PictureRef FrameHolders::Holder(int holder) {
  PictureRef& held = held_.at(static_cast<std::size_t>(holder - 1));
  if (held) return held;
  decoded_frame_.resize(std::size_t{kFrameWidth} * kFrameHeight);
  std::string error;
  if (!store_.Decode(holder, reinterpret_cast<std::uint8_t*>(decoded_frame_.data()), kFramePitch,
                     error)) {
    ExitProgram(EXIT_FAILURE, error);
  }
  held = std::make_shared<TiledPicture>(tiles_.Add(decoded_frame_.data(), kFrameWidth));
  if (++filled_ == kHolderCount) decoded_frame_ = {};
  return held;
}

}  // namespace vva
