// Decoding cost of the embedded frames: what start-up and each first showing
// of a frame pay.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frames/embedded_frames.h"
#include "frames/frame_store.h"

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

}  // namespace

BENCHMARK_MAIN();
