#include "picture/tiled_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frames/embedded_frames.h"
#include "frames/frame_store.h"

namespace vva {
namespace {

// A frame with rows padded past its width, as decoded pictures may be.
constexpr int kPitch = kFrameWidth + 8;

struct PaddedPicture {
  std::vector<std::uint32_t> pixels =
      std::vector<std::uint32_t>(std::size_t{kPitch} * kFrameHeight);
  std::uint32_t& At(int x, int y) {
    return pixels[static_cast<std::size_t>(y) * kPitch + static_cast<std::size_t>(x)];
  }
};

// Each pixel of the result, looked up through its tile.
std::uint32_t PixelOf(const TiledFrame& frame, int x, int y) {
  return frame.Tile(x / kTileSize, y / kTileSize)[(y % kTileSize) * kTileSize + x % kTileSize];
}

TEST(TilePool, KeepsEveryPixelAndEachDistinctTileOnce) {
  PaddedPicture black;
  PaddedPicture marked;
  // A distinct pixel pattern over three tiles of one row, the rest black.
  for (int x = 40; x < 80; ++x) marked.At(x, 100) = 0x00FFFFFFu - static_cast<std::uint32_t>(x);
  TilePool pool;
  const TiledFrame a = pool.Add(black.pixels.data(), FrameSize{}, kPitch);
  const TiledFrame b = pool.Add(marked.pixels.data(), FrameSize{}, kPitch);
  EXPECT_EQ(pool.distinct_tiles(), 1u + 3u);
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      ASSERT_EQ(PixelOf(b, x, y), marked.At(x, y)) << x << ", " << y;
      ASSERT_EQ(PixelOf(a, x, y), 0u);
    }
  }
  // The black tiles of both frames are one and the same.
  EXPECT_EQ(a.Tile(0, 0), b.Tile(31, 23));
  EXPECT_NE(b.Tile(2, 6), b.Tile(3, 6));
}

TEST(ChangedTiles, CoversTheTilesThatDifferAndNothingMore) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> changed_pixels;
    PixelRect expected;
  };
  const Case cases[] = {
      {"the same frame", {}, {}},
      {"one pixel inside a tile", {{20, 35}}, {16, 32, 16, 16}},
      {"the corners", {{0, 0}, {511, 383}}, {0, 0, kFrameWidth, kFrameHeight}},
      {"two tiles apart", {{100, 10}, {140, 60}}, {96, 0, 48, 64}},
  };
  for (const Case& c : cases) {
    PaddedPicture before;
    PaddedPicture after;
    for (const auto& [x, y] : c.changed_pixels) after.At(x, y) = 0x00123456u;
    TilePool pool;
    const TiledFrame a = pool.Add(before.pixels.data(), FrameSize{}, kPitch);
    const TiledFrame b = pool.Add(after.pixels.data(), FrameSize{}, kPitch);
    EXPECT_EQ(ChangedTiles(a, b), c.expected) << c.name;
    EXPECT_EQ(ChangedTiles(b, a), c.expected) << c.name;
  }
}

// A frame that is not tiled (none is, in the program; a test's may be)
// is found as such, and changes everywhere rather than being read as tiles.
TEST(TiledChangedAreas, TakesAFrameThatIsNotTiledAsChangedEverywhere) {
  struct OtherFrame final : Frame {};
  const OtherFrame other;
  PaddedPicture black;
  TilePool pool;
  const TiledFrame tiled = pool.Add(black.pixels.data(), FrameSize{}, kPitch);
  EXPECT_EQ(TiledFrameOf(&tiled), &tiled);
  EXPECT_EQ(TiledFrameOf(&other), nullptr);
  EXPECT_EQ(TiledFrameOf(nullptr), nullptr);
  TiledChangedAreas areas;
  const PixelRect whole{0, 0, kFrameWidth, kFrameHeight};
  EXPECT_EQ(areas.Between(tiled, other), whole);
  EXPECT_EQ(areas.Between(other, tiled), whole);
  EXPECT_EQ(areas.Between(tiled, tiled), PixelRect{});
}

// The real frames, all held at once, come back pixel for pixel.
TEST(TilePool, HoldsTheBuiltInFramesExactly) {
  std::string error;
  auto store = FrameStore::Open(EmbeddedFramePack(), error);
  ASSERT_TRUE(store) << error;
  TilePool pool;
  std::vector<std::vector<std::uint32_t>> decoded;
  std::vector<TiledFrame> held;
  for (int slot = 0; slot < kFrameCount; ++slot) {
    decoded.emplace_back(std::size_t{kFrameWidth} * kFrameHeight);
    ASSERT_TRUE(store->Decode(FrameSlot{slot},
                              reinterpret_cast<std::uint8_t*>(decoded.back().data()), kFramePitch,
                              error))
        << error;
    held.push_back(pool.Add(decoded.back().data(), FrameSize{}, kFrameWidth));
  }
  for (std::size_t f = 0; f < held.size(); ++f) {
    for (int y = 0; y < kFrameHeight; ++y) {
      for (int x = 0; x < kFrameWidth; ++x) {
        ASSERT_EQ(PixelOf(held[f], x, y), decoded[f][static_cast<std::size_t>(y * kFrameWidth + x)])
            << "slot " << f << " at " << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace vva
