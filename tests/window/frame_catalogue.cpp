/*
 * Decodes the embedded frames once into RGB pixels and a 64-bit hash per slot, so a window capture
 * can be matched to a slot. The constructor throws std::runtime_error if the pack cannot be opened
 * or a frame decoded. ExactSlot hashes the frame-sized area at (2, 2) of a shot and compares it
 * with the stored hashes. Identify tries that first and only then scans every frame for the
 * smallest mean difference.
 */
#include "frame_catalogue.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

#include "frames/embedded_frames.h"
#include "frames/frame_store.h"

namespace vva::xtest {
namespace {

// The window shows frames unscaled and unconverted, so a frame on screen is
// found by a hash of its exact pixels; the slow nearest-frame search is only
// for telling how far off a picture is when nothing matches.
template <typename PixelAt>
std::uint64_t HashPixels(PixelAt pixel_at) {
  // This is 64-bit FNV-1a over red, green and blue only, so a decoded frame and a capture hash
  // alike.
  std::uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      const Rgb p = pixel_at(x, y);
      for (std::uint8_t byte : {p.r, p.g, p.b}) h = (h ^ byte) * 1099511628211ull;
    }
  }
  return h;
}

}  // namespace

FrameCatalogue::FrameCatalogue() {
  std::string error;
  auto store = FrameStore::Open(EmbeddedFramePack(), error);
  if (!store) throw std::runtime_error(error);
  std::vector<std::uint8_t> xrgb(kFrameXrgbBytes);
  for (int slot = 0; slot < kFrameSlots; ++slot) {
    if (!store->Decode(slot + 1, xrgb.data(), kFramePitch, error)) {
      throw std::runtime_error(error);
    }
    auto& frame = frames_[static_cast<std::size_t>(slot)];
    // Each four-byte pixel is read as blue, green, red and one skipped byte, in row order, so that
    // y * kFrameWidth + x indexes it.
    for (std::size_t i = 0; i < xrgb.size(); i += 4) {
      frame.push_back({xrgb[i + 2], xrgb[i + 1], xrgb[i]});
    }
    hashes_[static_cast<std::size_t>(slot)] = HashPixels(
        [&](int x, int y) { return frame[static_cast<std::size_t>(y) * kFrameWidth + x]; });
  }
}

std::optional<int> FrameCatalogue::ExactSlot(const Shot& shot) const {
  // A shot too small to hold a frame at (2, 2) matches nothing rather than being read out of
  // range.
  if (shot.width < kFrameWidth + 2 || shot.height < kFrameHeight + 2) return std::nullopt;
  const std::uint64_t hash = HashPixels([&](int x, int y) { return shot.At(x + 2, y + 2); });
  for (int slot = 0; slot < kFrameSlots; ++slot) {
    if (hashes_[static_cast<std::size_t>(slot)] == hash) return slot;
  }
  return std::nullopt;
}

FrameCatalogue::Match FrameCatalogue::Identify(const Shot& shot) const {
  // A too-small shot gets slot -1 with the largest double.
  Match best{-1, std::numeric_limits<double>::max()};
  if (shot.width < kFrameWidth + 2 || shot.height < kFrameHeight + 2) return best;
  if (const auto slot = ExactSlot(shot)) return {*slot, 0.0};
  for (int slot = 0; slot < kFrameSlots; ++slot) {
    const auto& frame = frames_[static_cast<std::size_t>(slot)];
    long long total = 0;
    for (int y = 0; y < kFrameHeight; ++y) {
      for (int x = 0; x < kFrameWidth; ++x) {
        const Rgb a = shot.At(x + 2, y + 2);
        const Rgb b = frame[static_cast<std::size_t>(y) * kFrameWidth + x];
        total += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      }
    }
    // This is the mean absolute difference per channel: a shot off by 6 in red at every pixel
    // gives 6 / 3 = 2.0.
    const double mean = static_cast<double>(total) / (3.0 * kFrameWidth * kFrameHeight);
    // Strict less-than keeps the lower slot on a tie.
    if (mean < best.mean_difference) best = {slot, mean};
  }
  return best;
}

}  // namespace vva::xtest
