#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "frames/frame_geometry.h"
#include "picture/changed_area.h"
#include "picture/present_schedule.h"
#include "playback/frame.h"

namespace vva {

// Frames are held as square tiles of 32-bit pixels. The black background and
// the parts that stand still are the same in many frames, so each distinct
// tile is kept once: all 54 frames fit in a tenth of what they take as whole
// pictures, and two frames differ exactly where their tiles do. Every size
// a frame is shown at is a whole number of tiles across and down.
inline constexpr int kTileSize = 16;
inline constexpr int kTilePixels = kTileSize * kTileSize;
static_assert(kFrameWidth % kTileSize == 0 && kFrameHeight % kTileSize == 0);

// A frame as the window holds it: the tiles it is made of, row by row, each
// named by its number in the pool that keeps it; a tile's rows are packed.
// Equal tiles are one tile, so equal pointers mean equal pixels. Made once
// per frame and shared by reference.
class TilePool;
struct TiledFrame final : Frame {
  int columns = 0;
  int rows = 0;
  // Four bytes a tile where a pointer would take eight: at 2x the 54 frames
  // name 165,888 tiles.
  std::vector<std::uint32_t> tiles;
  // The pool the numbers are in.
  const TilePool* source = nullptr;
  // That pool, held for as long as the frame is where the frame may
  // outlive its maker: a frame still on screen outlives the set it came
  // from when the scale changes.
  std::shared_ptr<const TilePool> pool;

  FrameSize size() const { return {columns * kTileSize, rows * kTileSize}; }
  std::size_t Index(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
           static_cast<std::size_t>(column);
  }
  const std::uint32_t* Tile(int column, int row) const;
};

// Holds every distinct tile once, for as long as the pool lives.
class TilePool {
 public:
  // Splits a decoded frame of `size`, `pitch_pixels` apart row to row, into
  // tiles; a tile seen before is shared. The size must be a whole number of
  // tiles.
  TiledFrame Add(const std::uint32_t* pixels, FrameSize size, int pitch_pixels);
  std::size_t distinct_tiles() const { return by_hash_.size(); }
  // The pixels of the tile numbered `number`.
  const std::uint32_t* At(std::uint32_t number) const {
    return blocks_[number / kTilesPerBlock].get() + (number % kTilesPerBlock) * kTilePixels;
  }

 private:
  std::uint32_t Keep(const std::uint32_t* tile);

  static constexpr std::size_t kTilesPerBlock = 256;
  // Grown a block at a time, so held tiles never move.
  std::vector<std::unique_ptr<std::uint32_t[]>> blocks_;
  std::size_t used_in_last_block_ = kTilesPerBlock;
  std::unordered_multimap<std::size_t, std::uint32_t> by_hash_;
};

inline const std::uint32_t* TiledFrame::Tile(int column, int row) const {
  return source->At(tiles[Index(column, row)]);
}

// The tiles in which two frames differ, in frame pixels: for each row of
// tiles, the run from its first changed tile to its last, rows whose runs
// are the same joined into one rectangle. Empty when the frames are the
// same; all of `b` when their sizes differ.
ChangedArea ChangedTiles(const TiledFrame& a, const TiledFrame& b);

// The tiles of `frame`, or null where it is not a tiled frame (none at all,
// or one a test made).
const TiledFrame* TiledFrameOf(const Frame* frame);

// Where two held frames differ, found from their tiles alone; a frame that
// is not tiled counts as changed everywhere.
class TiledChangedAreas final : public ChangedAreas {
 public:
  ChangedArea Between(const Frame& before, const Frame& now) override;
};

}  // namespace vva
