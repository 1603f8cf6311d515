// Prints, as JSON, a hash of each of the 54 frames as the program decodes
// them, for the page test to tell which frame the canvas shows, pixel for
// pixel: the 1x frames, and the frames as a scaled screen shows them (the
// 2x frames as they are at 2, resampled by the program's own resampler
// at 1.5 and 3), with the layout's edge and frame size at each scale. Built
// for the web page (run with node: the very decoder and resampler the page
// uses) and for the desktop (the frames the window tests compare with), so
// the two can be checked to agree.
//
// Usage: vva_frame_hashes [2x frame pack]
// The 2x frames are the program's own where it carries them (the
// desktop's), else those of the pack file given (the page's
// frames-2x.pack); with neither, the scaled list is empty.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "frames/embedded_frames.h"
#include "frames/frame_store.h"
#include "picture/picture_layout.h"
#include "picture/resample.h"

namespace {

// The scales the page test looks at: between 1 and 2 (made smaller), 2
// (pixel for pixel) and above 2 (made larger, the phone's 3).
constexpr std::array kScales{1.5, 2.0, 3.0};

// FNV-1a over the red, green and blue bytes, row by row: what the page test
// computes over the canvas's pixels, where 32-bit arithmetic is cheap.
std::uint32_t HashRgb(std::span<const std::uint32_t> xrgb) {
  std::uint32_t hash = 2166136261U;
  for (const std::uint32_t pixel : xrgb) {
    for (const int shift : {16, 8, 0}) {
      hash = (hash ^ ((pixel >> shift) & 0xffU)) * 16777619U;
    }
  }
  return hash;
}

std::size_t PixelCount(vva::FrameSize size) {
  return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
}

// The hashes of every frame of `store` as shown at `shown`; false, with a
// line on standard error, when one cannot be decoded.
bool PrintSlots(vva::FrameStore& store, vva::FrameSize shown) {
  std::string error;
  std::vector<std::uint32_t> decoded(PixelCount(store.size()));
  std::vector<std::uint32_t> resampled(PixelCount(shown));
  std::printf("\"slots\": [");
  for (int slot = 0; slot < vva::kFrameCount; ++slot) {
    if (!store.Decode(vva::FrameSlot{slot}, reinterpret_cast<std::uint8_t*>(decoded.data()),
                      store.size().width * 4, error)) {
      std::fprintf(stderr, "frame_hashes: %s\n", error.c_str());
      return false;
    }
    std::span<const std::uint32_t> pixels = decoded;
    if (shown != store.size()) {
      vva::Resample(decoded.data(), store.size(), resampled.data(), shown);
      pixels = resampled;
    }
    std::printf("%s%u", slot == 0 ? "" : ", ", static_cast<unsigned>(HashRgb(pixels)));
  }
  std::printf("]");
  return true;
}

int PrintHashes(const char* pack_file_2x) {
  std::string error;
  auto store = vva::FrameStore::Open(vva::EmbeddedFramePack(), error);
  if (!store) {
    std::fprintf(stderr, "frame_hashes: %s\n", error.c_str());
    return EXIT_FAILURE;
  }
  std::vector<std::uint8_t> read;
  std::span<const std::uint8_t> pack_2x = vva::EmbeddedFramePack2x();
  if (pack_2x.empty() && pack_file_2x != nullptr) {
    std::ifstream file(pack_file_2x, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "frame_hashes: cannot read %s\n", pack_file_2x);
      return EXIT_FAILURE;
    }
    read.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    pack_2x = read;
  }

  std::printf("{\"width\": %d, \"height\": %d, ", vva::kFrameWidth, vva::kFrameHeight);
  if (!PrintSlots(*store, store->size())) return EXIT_FAILURE;
  std::printf(", \"scaled\": [");
  if (!pack_2x.empty()) {
    auto store_2x = vva::FrameStore::Open(pack_2x, vva::kFrameSize2x, error);
    if (!store_2x) {
      std::fprintf(stderr, "frame_hashes: %s\n", error.c_str());
      return EXIT_FAILURE;
    }
    const char* separator = "";
    for (const double scale : kScales) {
      const vva::PictureLayout layout = vva::PictureLayout::At(scale);
      std::printf("%s{\"scale\": %g, \"edge\": %d, \"width\": %d, \"height\": %d, ", separator,
                  layout.scale, layout.edge, layout.frame.width, layout.frame.height);
      if (!PrintSlots(*store_2x, layout.frame)) return EXIT_FAILURE;
      std::printf("}");
      separator = ", ";
    }
  }
  std::printf("]}\n");
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return PrintHashes(argc > 1 ? argv[1] : nullptr);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "frame_hashes: %s\n", failure.what());
    return EXIT_FAILURE;
  }
}
