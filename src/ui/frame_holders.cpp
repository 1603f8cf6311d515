#include "ui/frame_holders.h"

#include <system_error>
#include <utility>

#include "ui/program_exit.h"

namespace vva {

FrameHolders::FrameHolders(FrameStore store) : store_(std::move(store)) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A web page without threads cannot start one (and would stop on the
  // attempt, without exceptions): holder 1 is decoded when asked for.
#else
  try {
    first_decode_ = std::thread([this] { Decode(1, first_error_); });
  } catch (const std::system_error&) {
    // Where no thread can be started, holder 1 is decoded when asked for.
  }
#endif
}

FrameHolders::~FrameHolders() {
  if (first_decode_.joinable()) first_decode_.join();
}

PictureRef FrameHolders::Holder(int holder) {
  FinishFirstDecode();
  PictureRef& held = held_.at(static_cast<std::size_t>(holder - 1));
  if (held) return held;
  std::string error;
  Decode(holder, error);
  if (!held) ExitProgram(EXIT_FAILURE, error);
  return held;
}

void FrameHolders::Decode(int holder, std::string& error) {
  decoded_frame_.resize(std::size_t{kFrameWidth} * kFrameHeight);
  if (!store_.Decode(holder, reinterpret_cast<std::uint8_t*>(decoded_frame_.data()), kFramePitch,
                     error)) {
    return;
  }
  held_.at(static_cast<std::size_t>(holder - 1)) =
      std::make_shared<TiledPicture>(tiles_.Add(decoded_frame_.data(), kFrameWidth));
  if (++filled_ == kHolderCount) decoded_frame_ = {};
}

void FrameHolders::FinishFirstDecode() {
  if (!first_decode_.joinable()) return;
  first_decode_.join();
  if (!held_[0]) ExitProgram(EXIT_FAILURE, first_error_);
}

}  // namespace vva
