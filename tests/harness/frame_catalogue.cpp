#include "frame_catalogue.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

#include "frames/embedded_frames.h"
#include "frames/frame_store.h"
#include "playback/playback_state.h"

namespace vva::harness {
namespace {

Area PictureAt(Point origin) {
  return {origin.x, origin.y, kFrameWidth, kFrameHeight};
}

}  // namespace

// The window shows frames unscaled and unconverted, so a frame on screen is
// found by a hash of its exact pixels; the slow nearest-frame search is only
// for telling how far off a picture is when nothing matches.
FrameCatalogue::FrameCatalogue() {
  std::string error;
  auto store = FrameStore::Open(EmbeddedFramePack(), error);
  if (!store) throw std::runtime_error(error);
  std::vector<std::uint8_t> xrgb(kFrameXrgbBytes);
  for (int slot = 0; slot < kFrameCount; ++slot) {
    if (!store->Decode(FrameSlot{slot}, xrgb.data(), kFramePitch, error)) {
      throw std::runtime_error(error);
    }
    Capture& frame = frames_[static_cast<std::size_t>(slot)];
    frame.width = kFrameWidth;
    frame.height = kFrameHeight;
    frame.pixels.reserve(xrgb.size() / 4);
    for (std::size_t i = 0; i < xrgb.size(); i += 4) {
      frame.pixels.push_back({xrgb[i + 2], xrgb[i + 1], xrgb[i]});
    }
    hashes_[static_cast<std::size_t>(slot)] = HashPixels(frame, PictureAt({0, 0}));
  }
}

std::optional<int> FrameCatalogue::ExactSlot(const Capture& capture, Point origin) const {
  if (!capture.Holds(PictureAt(origin))) return std::nullopt;
  const std::uint64_t hash = HashPixels(capture, PictureAt(origin));
  for (int slot = 0; slot < kFrameCount; ++slot) {
    if (hashes_[static_cast<std::size_t>(slot)] == hash) return slot;
  }
  return std::nullopt;
}

std::optional<int> FrameCatalogue::ExactSlotIn(const Capture& part,
                                               const Area& area_in_frame) const {
  if (part.width != area_in_frame.width || part.height != area_in_frame.height ||
      !frames_[0].Holds(area_in_frame)) {
    return std::nullopt;
  }
  for (int slot = 0; slot < kFrameCount; ++slot) {
    const Capture& frame = frames_[static_cast<std::size_t>(slot)];
    bool same = true;
    for (int y = 0; y < part.height && same; ++y) {
      for (int x = 0; x < part.width && same; ++x) {
        same = part.At(x, y) == frame.At(area_in_frame.x + x, area_in_frame.y + y);
      }
    }
    if (same) return slot;
  }
  return std::nullopt;
}

FrameCatalogue::Match FrameCatalogue::Identify(const Capture& capture, Point origin) const {
  Match best{-1, std::numeric_limits<double>::max()};
  if (!capture.Holds(PictureAt(origin))) return best;
  if (const auto slot = ExactSlot(capture, origin)) return {*slot, 0.0};
  for (int slot = 0; slot < kFrameCount; ++slot) {
    const Capture& frame = frames_[static_cast<std::size_t>(slot)];
    long long total = 0;
    for (int y = 0; y < kFrameHeight; ++y) {
      for (int x = 0; x < kFrameWidth; ++x) {
        const Rgb a = capture.At(x + origin.x, y + origin.y);
        const Rgb b = frame.At(x, y);
        total += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      }
    }
    const double mean = static_cast<double>(total) / (3.0 * kFrameWidth * kFrameHeight);
    if (mean < best.mean_difference) best = {slot, mean};
  }
  return best;
}

int Around(int slot, int steps) {
  const int set = slot / kPositionsPerLift;
  return set * kPositionsPerLift +
         ((slot % kPositionsPerLift + steps) % kPositionsPerLift + kPositionsPerLift) %
             kPositionsPerLift;
}

}  // namespace vva::harness
