/*
 * Decodes a slot the first time it is asked for, resamples it when the stored size differs from
 * the shown size, and cuts it into pooled tiles; later calls return the held frame.
 */
#include "picture/decoded_frames.h"

#include "picture/resample.h"

namespace vva {
namespace {

std::size_t PixelCount(FrameSize size) {
  return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
}

}  // namespace

FrameRef DecodedFrames::Get(FrameSlot slot, std::string& error) {
  FrameRef& held = held_.at(slot.at());
  // A decode that failed held nothing, so a later call tries that slot again.
  if (held) return held;
  const FrameSize stored = store_.size();
  // Every pixel is written by the decoder (and the resampler), so the
  // buffers are not cleared first.
  if (!decoded_frame_) decoded_frame_.reset(new std::uint32_t[PixelCount(stored)]);
  // The pitch is in bytes, at four per pixel.
  if (!store_.Decode(slot, reinterpret_cast<std::uint8_t*>(decoded_frame_.get()), stored.width * 4,
                     error)) {
    return nullptr;
  }
  const std::uint32_t* shown = decoded_frame_.get();
  if (stored != shown_) {
    if (!resampled_frame_) resampled_frame_.reset(new std::uint32_t[PixelCount(shown_)]);
    Resample(decoded_frame_.get(), stored, resampled_frame_.get(), shown_);
    shown = resampled_frame_.get();
  }
  auto frame = std::make_shared<TiledFrame>(tiles_->Add(shown, shown_, shown_.width));
  frame->pool = tiles_;
  held = std::move(frame);
  // Once all kFrameCount slots are held, no call decodes again, so the scratch buffers are freed.
  if (++held_count_ == kFrameCount) {
    decoded_frame_.reset();
    resampled_frame_.reset();
  }
  return held;
}

}  // namespace vva
