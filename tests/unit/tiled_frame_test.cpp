#include "picture/tiled_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The smallest rectangle round every rectangle of `area`; empty for none.
PixelRect BoxRound(const ChangedArea& area) {
  if (area.rects.empty()) return {};
  int left = area.rects.front().x;
  int top = area.rects.front().y;
  int right = left;
  int bottom = top;
  for (const PixelRect& rect : area.rects) {
    left = std::min(left, rect.x);
    top = std::min(top, rect.y);
    right = std::max(right, rect.x + rect.width);
    bottom = std::max(bottom, rect.y + rect.height);
  }
  return {left, top, right - left, bottom - top};
}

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
    std::vector<PixelRect> expected;
  };
  const Case cases[] = {
      {"the same frame", {}, {}},
      {"one pixel inside a tile", {{20, 35}}, {{16, 32, 16, 16}}},
      // One run per row of tiles, from its first changed tile to its last.
      {"the corners", {{0, 0}, {511, 383}}, {{0, 0, 16, 16}, {496, 368, 16, 16}}},
      {"two in one row of tiles", {{20, 35}, {500, 40}}, {{16, 32, 496, 16}}},
      // Rows whose runs are the same make one rectangle...
      {"a column of tiles", {{100, 10}, {100, 20}, {100, 40}}, {{96, 0, 16, 48}}},
      // ...but not across a row without change, nor where the runs differ.
      {"a gap between rows", {{100, 10}, {100, 40}}, {{96, 0, 16, 16}, {96, 32, 16, 16}}},
      {"a diagonal",
       {{100, 10}, {120, 20}, {140, 40}},
       {{96, 0, 16, 16}, {112, 16, 16, 16}, {128, 32, 16, 16}}},
  };
  for (const Case& c : cases) {
    PaddedPicture before;
    PaddedPicture after;
    for (const auto& [x, y] : c.changed_pixels) after.At(x, y) = 0x00123456u;
    TilePool pool;
    const TiledFrame a = pool.Add(before.pixels.data(), FrameSize{}, kPitch);
    const TiledFrame b = pool.Add(after.pixels.data(), FrameSize{}, kPitch);
    EXPECT_EQ(ChangedTiles(a, b).rects, c.expected) << c.name;
    EXPECT_EQ(ChangedTiles(b, a).rects, c.expected) << c.name;
  }
}

// Between real consecutive frames the runs hold far fewer pixels than the
// box round them, and cover every pixel that changed.
TEST(ChangedTiles, CoversEveryChangedPixelOfTheBuiltInFrames) {
  std::string error;
  auto store = FrameStore::Open(EmbeddedFramePack(), error);
  ASSERT_TRUE(store) << error;
  std::vector<std::uint32_t> first(std::size_t{kFrameWidth} * kFrameHeight);
  std::vector<std::uint32_t> second(first.size());
  TilePool pool;
  constexpr int kPitchBytes = kFrameWidth * 4;
  ASSERT_TRUE(store->Decode(FrameSlot{0}, reinterpret_cast<std::uint8_t*>(first.data()),
                            kPitchBytes, error))
      << error;
  ASSERT_TRUE(store->Decode(FrameSlot{1}, reinterpret_cast<std::uint8_t*>(second.data()),
                            kPitchBytes, error))
      << error;
  const TiledFrame a = pool.Add(first.data(), FrameSize{}, kFrameWidth);
  const TiledFrame b = pool.Add(second.data(), FrameSize{}, kFrameWidth);
  const ChangedArea changed = ChangedTiles(a, b);
  long covered = 0;
  for (const PixelRect& rect : changed.rects) covered += long{rect.width} * rect.height;
  const PixelRect box = BoxRound(changed);
  EXPECT_LT(covered, long{box.width} * box.height);
  const auto inside = [&](int x, int y) {
    for (const PixelRect& r : changed.rects) {
      if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
    }
    return false;
  };
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      const std::size_t at =
          static_cast<std::size_t>(y) * kFrameWidth + static_cast<std::size_t>(x);
      if (first[at] != second[at]) {
        ASSERT_TRUE(inside(x, y)) << x << ", " << y;
      }
    }
  }
}

// An area holds only rectangles with pixels in them, and every one it is
// given: nothing changed is an area with none, round which there is no box.
TEST(ChangedArea, HoldsEveryRectangleWithPixels) {
  EXPECT_TRUE(ChangedArea{}.empty());
  EXPECT_EQ(BoxRound(ChangedArea{}), PixelRect{});
  EXPECT_EQ(ChangedArea(PixelRect{}).rects.size(), 0u);
  EXPECT_TRUE(ChangedArea(PixelRect{96, 0, 16, 0}).empty()) << "no rows";
  EXPECT_TRUE(ChangedArea(PixelRect{96, 0, 0, 16}).empty()) << "no columns";
  ChangedArea area(PixelRect{96, 0, 16, 16});
  area.rects.push_back({32, 48, 64, 16});
  EXPECT_EQ(area.rects, (std::vector<PixelRect>{{96, 0, 16, 16}, {32, 48, 64, 16}}));
  EXPECT_EQ(BoxRound(area), (PixelRect{32, 0, 80, 64}));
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
  const ChangedArea whole(PixelRect{0, 0, kFrameWidth, kFrameHeight});
  EXPECT_EQ(areas.Between(tiled, other), whole);
  EXPECT_EQ(areas.Between(other, tiled), whole);
  EXPECT_TRUE(areas.Between(tiled, tiled).empty());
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
