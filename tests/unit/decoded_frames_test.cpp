#include "picture/decoded_frames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "frames/embedded_frames.h"
#include "picture/picture_layout.h"

namespace vva {
namespace {

DecodedFrames Frames(const PictureLayout& layout) {
  std::string error;
  auto store = layout.From2xFrames() ? FrameStore::Open(EmbeddedFramePack2x(), kFrameSize2x, error)
                                     : FrameStore::Open(EmbeddedFramePack(), error);
  if (!store) throw std::runtime_error(error);
  return DecodedFrames(std::move(*store), layout.frame);
}

// Every pixel of a tiled frame, row by row.
std::vector<std::uint32_t> PixelsOf(const TiledFrame& frame) {
  std::vector<std::uint32_t> pixels;
  const FrameSize size = frame.size();
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      pixels.push_back(
          frame.Tile(x / kTileSize, y / kTileSize)[(y % kTileSize) * kTileSize + x % kTileSize]);
    }
  }
  return pixels;
}

// At each scale the frames come out at the shown size, whole tiles, and at
// 1x and 2x exactly as their set was drawn.
TEST(DecodedFrames, HoldsEachFrameAtTheSizeItIsShownAt) {
  for (const double scale : {1.0, 1.5, 2.0, 3.0}) {
    const PictureLayout layout = PictureLayout::At(scale);
    DecodedFrames frames = Frames(layout);
    std::string error;
    const FrameRef frame = frames.Get(FrameSlot{19}, error);
    ASSERT_TRUE(frame) << error;
    const TiledFrame* tiled = TiledFrameOf(frame.get());
    ASSERT_NE(tiled, nullptr);
    EXPECT_EQ(tiled->size(), layout.frame) << scale;
    EXPECT_EQ(tiled->tiles.size(), static_cast<std::size_t>(layout.frame.width / kTileSize) *
                                       static_cast<std::size_t>(layout.frame.height / kTileSize))
        << scale;
    if (scale == 1.0 || scale == 2.0) {
      std::string store_error;
      auto store = layout.From2xFrames()
                       ? FrameStore::Open(EmbeddedFramePack2x(), kFrameSize2x, store_error)
                       : FrameStore::Open(EmbeddedFramePack(), store_error);
      ASSERT_TRUE(store) << store_error;
      std::vector<std::uint32_t> decoded(static_cast<std::size_t>(layout.frame.width) *
                                         static_cast<std::size_t>(layout.frame.height));
      ASSERT_TRUE(store->Decode(FrameSlot{19}, reinterpret_cast<std::uint8_t*>(decoded.data()),
                                layout.frame.width * 4, store_error));
      EXPECT_EQ(PixelsOf(*tiled), decoded) << scale;
    }
  }
}

// When the scale changes the window lets go of the old set while the frame
// on screen (and the run loop's table) may still hold frames of it: those
// must stay whole until they too are let go.
TEST(DecodedFrames, AFrameOutlivesTheSetItCameFrom) {
  auto frames = std::make_unique<DecodedFrames>(Frames(PictureLayout::At(1.5)));
  std::string error;
  const FrameRef frame = frames->Get(FrameSlot{40}, error);
  ASSERT_TRUE(frame) << error;
  const std::vector<std::uint32_t> before = PixelsOf(*TiledFrameOf(frame.get()));
  frames.reset();
  EXPECT_EQ(PixelsOf(*TiledFrameOf(frame.get())), before);
}

// Frames of two sizes share no tiles: a present after a change of scale
// sends the whole of the new frame.
TEST(DecodedFrames, FramesOfTwoSizesDifferEverywhere) {
  DecodedFrames small = Frames(PictureLayout::At(1));
  DecodedFrames large = Frames(PictureLayout::At(2));
  std::string error;
  const FrameRef a = small.Get(FrameSlot{3}, error);
  const FrameRef b = large.Get(FrameSlot{3}, error);
  ASSERT_TRUE(a && b) << error;
  TiledChangedAreas areas;
  EXPECT_EQ(areas.Between(*a, *b), ChangedArea(PixelRect{0, 0, 1024, 768}));
  EXPECT_EQ(areas.Between(*b, *a), ChangedArea(PixelRect{0, 0, 512, 384}));
}

}  // namespace
}  // namespace vva
