#include "frame_catalogue.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

#include "frames/embedded_frames.h"
#include "frames/frame_store.h"

namespace vva::xtest {

FrameCatalogue::FrameCatalogue() {
  std::string error;
  auto store = FrameStore::Open(EmbeddedFramePack(), error);
  if (!store) throw std::runtime_error(error);
  std::vector<std::uint8_t> xrgb(kFrameWidth * kFrameHeight * 4);
  for (int slot = 0; slot < kFrameSlots; ++slot) {
    if (!store->Decode(slot + 1, xrgb.data(), kFrameWidth * 4, error)) {
      throw std::runtime_error(error);
    }
    auto& frame = frames_[static_cast<std::size_t>(slot)];
    for (std::size_t i = 0; i < xrgb.size(); i += 4)
      frame.push_back({xrgb[i + 2], xrgb[i + 1], xrgb[i]});
  }
}

FrameCatalogue::Match FrameCatalogue::Identify(const Shot& shot) const {
  Match best{-1, std::numeric_limits<double>::max()};
  if (shot.width < kFrameWidth + 2 || shot.height < kFrameHeight + 2) return best;
  for (int slot = 0; slot < kFrameSlots; ++slot) {
    const auto& frame = frames_[static_cast<std::size_t>(slot)];
    long long total = 0;
    for (int y = 0; y < kFrameHeight; ++y) {
      for (int x = 0; x < kFrameWidth; ++x) {
        const Rgb a = shot.At(x + 2, y + 2);
        const Rgb b = frame[static_cast<std::size_t>(y * kFrameWidth + x)];
        total += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      }
    }
    const double mean = static_cast<double>(total) / (3.0 * kFrameWidth * kFrameHeight);
    if (mean < best.mean_difference) best = {slot, mean};
  }
  return best;
}

}  // namespace vva::xtest
