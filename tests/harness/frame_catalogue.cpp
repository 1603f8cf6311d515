/*
 * Decodes each embedded frame once into an Rgb capture at the size the viewer shows, resampling
 * where the stored size differs, and keeps a hash of each. ExactSlot matches a capture by that
 * hash, ExactSlotIn compares a small part pixel by pixel, and Identify falls back to the smallest
 * mean channel difference when nothing matches. Around steps a slot round the cam positions of its
 * own lift set.
 */
#include "frame_catalogue.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "frames/embedded_frames.h"
#include "frames/frame_store.h"
#include "picture/resample.h"
#include "playback/playback_state.h"

namespace vva::harness {
namespace {

std::size_t PixelCount(FrameSize size) {
  return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
}

}  // namespace

// The window shows frames unconverted, so a frame on screen is found by a
// hash of its exact pixels; the slow nearest-frame search is only for
// telling how far off a picture is when nothing matches.
FrameCatalogue::FrameCatalogue(const PictureLayout& layout) : layout_(layout) {
  // A 2x layout opens the 2x pack at kFrameSize2x; otherwise the 1x pack is opened with
  // FrameSize{}.
  const bool from_2x = layout.From2xFrames();
  const FrameSize stored = from_2x ? kFrameSize2x : FrameSize{};
  std::string error;
  auto store =
      FrameStore::Open(from_2x ? EmbeddedFramePack2x() : EmbeddedFramePack(), stored, error);
  if (!store) throw std::runtime_error(error);
  // Both buffers are reused for every slot; decoded holds XRGB words at the stored size, hence the
  // pitch of width times 4 bytes.
  std::vector<std::uint32_t> decoded(PixelCount(stored));
  std::vector<std::uint32_t> shown(PixelCount(layout.frame));
  for (int slot = 0; slot < kFrameCount; ++slot) {
    if (!store->Decode(FrameSlot{slot}, reinterpret_cast<std::uint8_t*>(decoded.data()),
                       stored.width * 4, error)) {
      throw std::runtime_error(error);
    }
    const std::vector<std::uint32_t>* pixels = &decoded;
    // The resampler runs only when the sizes differ, so at the stored size the frame is kept
    // exactly as decoded.
    if (stored != layout.frame) {
      Resample(decoded.data(), stored, shown.data(), layout.frame);
      pixels = &shown;
    }
    Capture& frame = frames_[static_cast<std::size_t>(slot)];
    frame.width = layout.frame.width;
    frame.height = layout.frame.height;
    frame.pixels.reserve(pixels->size());
    // Red is bits 16 to 23 of the XRGB word, green 8 to 15 and blue 0 to 7; the top byte is
    // dropped.
    for (const std::uint32_t xrgb : *pixels) {
      frame.pixels.push_back({static_cast<std::uint8_t>(xrgb >> 16),
                              static_cast<std::uint8_t>(xrgb >> 8),
                              static_cast<std::uint8_t>(xrgb)});
    }
    // Hashed at 0,0: HashPixels ignores position, so this equals the hash of the same pixels found
    // at any origin in a capture.
    hashes_[static_cast<std::size_t>(slot)] = HashPixels(frame, PictureAt({0, 0}));
  }
}

Area FrameCatalogue::PictureAt(Point origin) const {
  return {origin.x, origin.y, layout_.frame.width, layout_.frame.height};
}

std::optional<int> FrameCatalogue::ExactSlot(const Capture& capture, Point origin) const {
  // The size check has to come first, because HashPixels reads through At without bounds checks.
  if (!capture.Holds(PictureAt(origin))) return std::nullopt;
  const std::uint64_t hash = HashPixels(capture, PictureAt(origin));
  for (int slot = 0; slot < kFrameCount; ++slot) {
    // The first slot with an equal hash wins, so two identical frames report the lower slot.
    if (hashes_[static_cast<std::size_t>(slot)] == hash) return slot;
  }
  return std::nullopt;
}

std::optional<int> FrameCatalogue::ExactSlotIn(const Capture& part,
                                               const Area& area_in_frame) const {
  // The part must be exactly the area's size, and the area must lie inside a frame; frames_[0]
  // stands for every frame because all share the layout's size.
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
  // An exact hash match skips the full scan of every frame.
  if (const auto slot = ExactSlot(capture, origin)) return {*slot, 0.0};
  for (int slot = 0; slot < kFrameCount; ++slot) {
    const Capture& frame = frames_[static_cast<std::size_t>(slot)];
    long long total = 0;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        const Rgb a = capture.At(x + origin.x, y + origin.y);
        const Rgb b = frame.At(x, y);
        total += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      }
    }
    // For example, a 100x100 frame with a total of 60000 gives 60000 / (3 * 10000) = 2.0 levels
    // per channel.
    const double mean =
        static_cast<double>(total) / (3.0 * static_cast<double>(PixelCount(layout_.frame)));
    // The strict comparison keeps the earlier slot on a tie.
    if (mean < best.mean_difference) best = {slot, mean};
  }
  return best;
}

int Around(int slot, int steps) {
  // Slots come in blocks of kPositionsPerLift, one block per lift set, and the step wraps inside
  // its block. Adding kPositionsPerLift before the last modulo makes negative steps wrap too: were
  // it 6, slot 7 with steps -3 gives 6 + ((1 - 3) % 6 + 6) % 6 = 10.
  const int set = slot / kPositionsPerLift;
  return set * kPositionsPerLift +
         ((slot % kPositionsPerLift + steps) % kPositionsPerLift + kPositionsPerLift) %
             kPositionsPerLift;
}

}  // namespace vva::harness
