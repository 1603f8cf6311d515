#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "frames/frame_geometry.h"
#include "frames/jpeg_decoder.h"

namespace vva {

// A frame decoded to 32-bit pixels, rows packed.
inline constexpr int kFramePitch = kFrameWidth * 4;
inline constexpr std::size_t kFrameXrgbBytes = std::size_t{kFramePitch} * kFrameHeight;

// The 54 stored frames of one size, found by slot. Opening checks the whole pack
// (markers, lengths, picture sizes) so that a broken build stops at start;
// a frame is decoded when it is asked for. Errors name the pack's records
// as holders (Image1..Image54), as the pack itself numbers them.
class FrameStore {
 public:
  // Returns nothing and sets `error` to one line naming the record when the
  // pack is broken.
  static std::optional<FrameStore> Open(std::span<const std::uint8_t> pack, std::string& error) {
    return Open(pack, FrameSize{}, error);
  }
  // A pack whose every picture must be `size`.
  static std::optional<FrameStore> Open(std::span<const std::uint8_t> pack, FrameSize size,
                                        std::string& error);

  FrameSize size() const { return size_; }

  // The JPEG stream of the frame in `slot`, as stored.
  std::span<const std::uint8_t> Jpeg(FrameSlot slot) const;
  // Decodes a picture of size() into `xrgb_pixels`, `pitch` bytes a row.
  bool Decode(FrameSlot slot, std::uint8_t* xrgb_pixels, int pitch, std::string& error);

 private:
  FrameSize size_;
  std::array<std::span<const std::uint8_t>, kFrameCount> by_slot_{};
  std::unique_ptr<JpegDecoder> decoder_ = std::make_unique<JpegDecoder>();
};

}  // namespace vva
