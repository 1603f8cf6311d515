/*
 * Builds each slot's picture at the window's shown size from an embedded frame pack, resampling
 * when the stored size differs, and keeps a sparse sample of each slot. Closest first picks the
 * slot whose sample is nearest a capture, by summed largest channel difference, then decodes only
 * that slot in full to measure how far off it is. Pictures are decoded anew on each call, so only
 * the store and the samples stay in memory.
 */
#include "scaled_frames.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "frames/embedded_frames.h"
#include "picture/resample.h"

namespace vva::harness {
namespace {

// Every 8th pixel both ways: a 512 x 384 picture gives a 64 x 48 sample.
constexpr int kSampleStep = 8;

// The largest of the three channel differences, 0 to 255.
int ChannelDifference(Rgb a, Rgb b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace

ScaledFrames::ScaledFrames(FrameSize shown) : shown_(shown) {
  std::string error;
  store_ = shown_ == FrameSize{}
               ? FrameStore::Open(EmbeddedFramePack(), error)
               : FrameStore::Open(EmbeddedDoubleFramePack(), kDoubleFrameSize, error);
  if (!store_) throw std::runtime_error(error);
  for (int slot = 0; slot < kFrameCount; ++slot) {
    const Capture picture = Picture(slot);
    Capture& sample = samples_[static_cast<std::size_t>(slot)];
    // Rounded up to match the loops below: a width of 513 gives 65 columns, x = 0, 8, ..., 512.
    sample.width = (picture.width + kSampleStep - 1) / kSampleStep;
    sample.height = (picture.height + kSampleStep - 1) / kSampleStep;
    for (int y = 0; y < picture.height; y += kSampleStep) {
      for (int x = 0; x < picture.width; x += kSampleStep)
        sample.pixels.push_back(picture.At(x, y));
    }
  }
}

Capture ScaledFrames::Picture(int slot) const {
  const FrameSize stored = store_->size();
  // Decode writes 4 bytes a pixel, rows width * 4 bytes apart.
  std::vector<std::uint32_t> decoded(static_cast<std::size_t>(stored.width) *
                                     static_cast<std::size_t>(stored.height));
  std::string error;
  if (!store_->Decode(FrameSlot{slot}, reinterpret_cast<std::uint8_t*>(decoded.data()),
                      stored.width * 4, error)) {
    throw std::runtime_error(error);
  }
  std::vector<std::uint32_t> shown = std::move(decoded);
  // At the stored size the decoded pixels are used as they are.
  if (stored != shown_) {
    std::vector<std::uint32_t> resampled(static_cast<std::size_t>(shown_.width) *
                                         static_cast<std::size_t>(shown_.height));
    Resample(shown.data(), stored, resampled.data(), shown_);
    shown = std::move(resampled);
  }
  Capture picture;
  picture.width = shown_.width;
  picture.height = shown_.height;
  picture.pixels.reserve(shown.size());
  // Bits 16 to 23 become red, 8 to 15 green and 0 to 7 blue; the top byte is dropped.
  for (const std::uint32_t xrgb : shown) {
    picture.pixels.push_back({static_cast<std::uint8_t>(xrgb >> 16),
                              static_cast<std::uint8_t>(xrgb >> 8),
                              static_cast<std::uint8_t>(xrgb)});
  }
  return picture;
}

ScaledFrames::Match ScaledFrames::Closest(const Capture& capture, Point origin) const {
  Match best;
  // The whole picture must lie inside the capture at `origin`; otherwise slot and differences stay
  // -1.
  if (!capture.Holds({origin.x, origin.y, shown_.width, shown_.height})) return best;
  long long best_total = std::numeric_limits<long long>::max();
  for (int slot = 0; slot < kFrameCount; ++slot) {
    const Capture& sample = samples_[static_cast<std::size_t>(slot)];
    long long total = 0;
    for (int y = 0; y < sample.height; ++y) {
      for (int x = 0; x < sample.width; ++x) {
        total += ChannelDifference(
            sample.At(x, y), capture.At(origin.x + x * kSampleStep, origin.y + y * kSampleStep));
      }
    }
    // Only a strictly smaller total wins, so a tie keeps the lower slot.
    if (total < best_total) {
      best_total = total;
      best.slot = slot;
    }
  }
  const Capture picture = Picture(best.slot);
  long long total = 0;
  best.max_difference = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Rgb a = picture.At(x, y);
      const Rgb b = capture.At(origin.x + x, origin.y + y);
      // All three channels add to the total, hence the 3 in the mean: a capture off by 1 in one
      // channel of every pixel gives a mean of 1/3 and a max of 1.
      total += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      best.max_difference = std::max(best.max_difference, ChannelDifference(a, b));
    }
  }
  best.mean_difference =
      static_cast<double>(total) / (3.0 * static_cast<double>(picture.width) * picture.height);
  return best;
}

}  // namespace vva::harness
