// Decoding cost of the embedded frames: what start-up and each first showing
// of a frame pay.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frames/embedded_frames.h"
#include "frames/frame_store.h"
#include "picture/decoded_frames.h"
#include "picture/picture_layout.h"
#include "picture/resample.h"

namespace {

constexpr int kPitch = vva::kFrameWidth * 4;

std::optional<vva::FrameStore> OpenStore(benchmark::State& state) {
  std::string error;
  auto store = vva::FrameStore::Open(vva::EmbeddedFramePack(), error);
  if (!store) state.SkipWithError(error.c_str());
  return store;
}

void BM_OpenPack(benchmark::State& state) {
  std::string error;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop
    auto store = vva::FrameStore::Open(vva::EmbeddedFramePack(), error);
    benchmark::DoNotOptimize(store);
  }
}
BENCHMARK(BM_OpenPack)->Unit(benchmark::kMicrosecond);

void BM_DecodeAllFrames(benchmark::State& state) {
  std::optional<vva::FrameStore> store = OpenStore(state);
  if (!store) return;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPitch * vva::kFrameHeight));
  std::string error;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop
    for (int slot = 0; slot < vva::kFrameCount; ++slot) {
      if (!store->Decode(vva::FrameSlot{slot}, pixels.data(), kPitch, error)) {
        state.SkipWithError(error.c_str());
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * vva::kFrameCount);
}
BENCHMARK(BM_DecodeAllFrames)->Unit(benchmark::kMillisecond);

// One frame from each lift set: the pictures differ in how much they hold.
void BM_DecodeOneFrame(benchmark::State& state) {
  std::optional<vva::FrameStore> store = OpenStore(state);
  if (!store) return;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPitch * vva::kFrameHeight));
  const vva::FrameSlot slot{static_cast<int>(state.range(0))};
  std::string error;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop
    if (!store->Decode(slot, pixels.data(), kPitch, error)) state.SkipWithError(error.c_str());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DecodeOneFrame)->Arg(0)->Arg(18)->Arg(36)->Unit(benchmark::kMicrosecond);

// What a scaled screen pays for each frame's first showing: a frame of the
// 2x set decoded, then, at 150 %, drawn at the shown size.
void BM_DecodeOne2xFrame(benchmark::State& state) {
  std::string error;
  auto store = vva::FrameStore::Open(vva::EmbeddedFramePack2x(), vva::kFrameSize2x, error);
  if (!store) {
    state.SkipWithError(error.c_str());
    return;
  }
  const int pitch = vva::kFrameSize2x.width * 4;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch) *
                                   static_cast<std::size_t>(vva::kFrameSize2x.height));
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop
    if (!store->Decode(vva::FrameSlot{18}, pixels.data(), pitch, error)) {
      state.SkipWithError(error.c_str());
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DecodeOne2xFrame)->Unit(benchmark::kMicrosecond);

// What the window pays to take in frames at a scale: each decoded, drawn
// at the shown size where that differs, and cut into shared tiles. The
// first frame is on the way to the first picture on screen; all 54 are what
// the program does in its first idle moments.
void BM_TakeInFrames(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0)) / 4;
  const int frames = static_cast<int>(state.range(1));
  const vva::PictureLayout layout = vva::PictureLayout::At(scale);
  std::string error;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop
    auto store = layout.From2xFrames()
                     ? vva::FrameStore::Open(vva::EmbeddedFramePack2x(), vva::kFrameSize2x, error)
                     : vva::FrameStore::Open(vva::EmbeddedFramePack(), error);
    if (!store) {
      state.SkipWithError(error.c_str());
      return;
    }
    vva::DecodedFrames taken(std::move(*store), layout.frame);
    for (int slot = 0; slot < frames; ++slot) {
      if (!taken.Get(vva::FrameSlot{slot}, error)) state.SkipWithError(error.c_str());
    }
  }
}
// Scales in quarters: 1x, 1.5x, 2x; the first frame, then all of them.
BENCHMARK(BM_TakeInFrames)
    ->ArgNames({"quarters", "frames"})
    ->ArgsProduct({{4, 6, 8}, {1, vva::kFrameCount}})
    ->Unit(benchmark::kMillisecond);

void BM_Resample2xFrameToOneAndAHalf(benchmark::State& state) {
  const vva::FrameSize shown = vva::PictureLayout::At(1.5).frame;
  std::vector<std::uint32_t> from(static_cast<std::size_t>(vva::kFrameSize2x.width) *
                                      static_cast<std::size_t>(vva::kFrameSize2x.height),
                                  0xff406080U);
  std::vector<std::uint32_t> to(static_cast<std::size_t>(shown.width) *
                                static_cast<std::size_t>(shown.height));
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop
    vva::Resample(from.data(), vva::kFrameSize2x, to.data(), shown);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Resample2xFrameToOneAndAHalf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
