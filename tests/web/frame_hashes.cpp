// Prints, as JSON, a hash of each of the 54 frames as the program decodes
// them, for the page test to tell which frame the canvas shows, pixel for
// pixel. Built for the web page (run with node: the very decoder the page
// uses) and for the desktop (the frames the window tests compare with), so
// the two can be checked to agree.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "frames/embedded_frames.h"
#include "frames/frame_store.h"

namespace {

// FNV-1a over the red, green and blue bytes, row by row: what the page test
// computes over the canvas's pixels, where 32-bit arithmetic is cheap.
std::uint32_t HashRgb(const std::vector<std::uint8_t>& xrgb) {
  std::uint32_t hash = 2166136261U;
  for (std::size_t i = 0; i < xrgb.size(); i += 4) {
    for (const std::size_t channel : {i + 2, i + 1, i}) {
      hash = (hash ^ xrgb[channel]) * 16777619U;
    }
  }
  return hash;
}

int PrintHashes() {
  std::string error;
  auto store = vva::FrameStore::Open(vva::EmbeddedFramePack(), error);
  if (!store) {
    std::fprintf(stderr, "frame_hashes: %s\n", error.c_str());
    return EXIT_FAILURE;
  }
  std::vector<std::uint8_t> xrgb(vva::kFrameXrgbBytes);
  std::printf("{\"width\": %d, \"height\": %d, \"slots\": [", vva::kFrameWidth, vva::kFrameHeight);
  for (int slot = 0; slot < vva::kFrameCount; ++slot) {
    if (!store->Decode(vva::FrameSlot{slot}, xrgb.data(), vva::kFramePitch, error)) {
      std::fprintf(stderr, "frame_hashes: %s\n", error.c_str());
      return EXIT_FAILURE;
    }
    std::printf("%s%u", slot == 0 ? "" : ", ", static_cast<unsigned>(HashRgb(xrgb)));
  }
  std::printf("]}\n");
  return EXIT_SUCCESS;
}

}  // namespace

int main() {
  try {
    return PrintHashes();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "frame_hashes: %s\n", failure.what());
    return EXIT_FAILURE;
  }
}
