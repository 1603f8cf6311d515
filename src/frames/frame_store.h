#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "frames/holder_order.h"
#include "frames/jpeg_decoder.h"

namespace vva {

inline constexpr int kFrameWidth = 512;
inline constexpr int kFrameHeight = 384;
// A frame decoded to 32-bit pixels, rows packed.
inline constexpr int kFramePitch = kFrameWidth * 4;
inline constexpr std::size_t kFrameXrgbBytes = std::size_t{kFramePitch} * kFrameHeight;

// The 54 stored frames, found by holder number. Opening checks the whole
// pack (markers, lengths, picture sizes) so that a broken build stops at
// start; decoding is done per holder when the window asks for it.
class FrameStore {
 public:
  // Returns nothing and sets `error` to one line naming the record when the
  // pack is broken.
  static std::optional<FrameStore> Open(std::span<const std::uint8_t> pack, std::string& error);

  // The JPEG stream of holder `holder` (1..54), as stored.
  std::span<const std::uint8_t> Jpeg(int holder) const;
  bool Decode(int holder, std::uint8_t* xrgb_pixels, int pitch, std::string& error);

 private:
  std::array<std::span<const std::uint8_t>, kHolderCount> by_holder_{};  // index holder - 1
  std::unique_ptr<JpegDecoder> decoder_ = std::make_unique<JpegDecoder>();
};

}  // namespace vva
