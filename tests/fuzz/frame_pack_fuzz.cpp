// Feeds arbitrary bytes to the frame pack walker, the store and the JPEG
// decoder: whatever the pack holds, nothing is read out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frames/frame_pack.h"
#include "frames/frame_store.h"
#include "frames/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> pack(data, size);
  static vva::JpegDecoder decoder;
  static std::vector<std::uint8_t> pixels(vva::kFrameXrgbBytes);

  const vva::PackWalk walk = vva::WalkFramePack(pack);
  for (const auto& jpeg : walk.jpegs) {
    const auto dimensions = decoder.ReadSize(jpeg);
    if (dimensions && dimensions->width == vva::kFrameWidth &&
        dimensions->height == vva::kFrameHeight) {
      decoder.DecodeXrgb(jpeg, pixels.data(), vva::kFrameWidth, vva::kFramePitch,
                         vva::kFrameHeight);
    }
  }
  std::string error;
  if (auto store = vva::FrameStore::Open(pack, error)) {
    store->Decode(vva::FrameSlot{0}, pixels.data(), vva::kFramePitch, error);
  }
  return 0;
}
