#include "scaled_frames.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "frames/embedded_frames.h"
#include "frames/frame_store.h"
#include "picture/resample.h"

namespace vva::harness {
namespace {

std::size_t PixelCount(FrameSize size) {
  return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
}

}  // namespace

ScaledFrames::ScaledFrames(const PictureLayout& layout) : layout_(layout) {
  const bool from_double = layout.FromDoubleFrames();
  const FrameSize stored = from_double ? kDoubleFrameSize : FrameSize{};
  std::string error;
  auto store = FrameStore::Open(from_double ? EmbeddedDoubleFramePack() : EmbeddedFramePack(),
                                stored, error);
  if (!store) throw std::runtime_error(error);
  std::vector<std::uint32_t> decoded(PixelCount(stored));
  std::vector<std::uint32_t> shown(PixelCount(layout.frame));
  for (int slot = 0; slot < kFrameCount; ++slot) {
    if (!store->Decode(FrameSlot{slot}, reinterpret_cast<std::uint8_t*>(decoded.data()),
                       stored.width * 4, error)) {
      throw std::runtime_error(error);
    }
    const std::vector<std::uint32_t>* pixels = &decoded;
    if (stored != layout.frame) {
      Resample(decoded.data(), stored, shown.data(), layout.frame);
      pixels = &shown;
    }
    Capture& frame = frames_[static_cast<std::size_t>(slot)];
    frame.width = layout.frame.width;
    frame.height = layout.frame.height;
    frame.pixels.reserve(pixels->size());
    for (const std::uint32_t xrgb : *pixels) {
      frame.pixels.push_back({static_cast<std::uint8_t>(xrgb >> 16),
                              static_cast<std::uint8_t>(xrgb >> 8),
                              static_cast<std::uint8_t>(xrgb)});
    }
    hashes_[static_cast<std::size_t>(slot)] = HashPixels(frame, {0, 0, frame.width, frame.height});
  }
}

std::optional<int> ScaledFrames::ExactSlot(const Capture& capture) const {
  const Area picture{origin().x, origin().y, layout_.frame.width, layout_.frame.height};
  if (!capture.Holds(picture)) return std::nullopt;
  const std::uint64_t hash = HashPixels(capture, picture);
  for (int slot = 0; slot < kFrameCount; ++slot) {
    if (hashes_[static_cast<std::size_t>(slot)] == hash) return slot;
  }
  return std::nullopt;
}

double ScaledFrames::MeanDifference(const Capture& capture, int slot) const {
  const Capture& frame = frames_.at(static_cast<std::size_t>(slot));
  if (!capture.Holds({origin().x, origin().y, frame.width, frame.height})) return 255;
  long long total = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const Rgb a = capture.At(x + origin().x, y + origin().y);
      const Rgb b = frame.At(x, y);
      total += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
  }
  return static_cast<double>(total) / (3.0 * static_cast<double>(PixelCount(layout_.frame)));
}

}  // namespace vva::harness
