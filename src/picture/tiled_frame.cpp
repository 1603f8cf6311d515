/*
 * Splits frames into square tiles, keeps each distinct tile once in a pool that names it by
 * number, and compares frames tile by tile. Add copies each tile out of the frame and hands it to
 * Keep. Keep finds an equal stored tile by its hash and then by comparing bytes, or appends the
 * tile as a new one. Because equal tiles share a number, ChangedTiles finds changes by comparing
 * tile pointers, and TiledChangedAreas uses it to answer the present schedule.
 */
#include "picture/tiled_frame.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

namespace vva {
namespace {

constexpr std::size_t kTileBytes = kTilePixels * sizeof(std::uint32_t);

// Hashes the tile's raw bytes; tiles whose hashes collide are told apart by Keep's byte
// comparison.
std::size_t HashOf(const std::uint32_t* tile) {
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(tile), kTileBytes));
}

}  // namespace

TiledFrame TilePool::Add(const std::uint32_t* pixels, FrameSize size, int pitch_pixels) {
  TiledFrame frame;
  // Sizes are whole tiles, so the division drops nothing; for example, a width of 512 gives 32
  // columns.
  frame.columns = size.width / kTileSize;
  frame.rows = size.height / kTileSize;
  frame.source = this;
  frame.tiles.resize(static_cast<std::size_t>(frame.columns) *
                     static_cast<std::size_t>(frame.rows));
  std::array<std::uint32_t, kTilePixels> tile{};
  for (int row = 0; row < frame.rows; ++row) {
    for (int column = 0; column < frame.columns; ++column) {
      const std::uint32_t* from = pixels + std::ptrdiff_t{row} * kTileSize * pitch_pixels +
                                  std::ptrdiff_t{column} * kTileSize;
      // Source rows lie pitch_pixels apart, while a pool tile's rows are packed, so the tile is
      // copied out one row at a time.
      for (int y = 0; y < kTileSize; ++y) {
        std::memcpy(tile.data() + std::ptrdiff_t{y} * kTileSize,
                    from + std::ptrdiff_t{y} * pitch_pixels, kTileSize * sizeof(std::uint32_t));
      }
      frame.tiles[frame.Index(column, row)] = Keep(tile.data());
    }
  }
  return frame;
}

std::uint32_t TilePool::Keep(const std::uint32_t* tile) {
  const std::size_t hash = HashOf(tile);
  const auto [first, last] = by_hash_.equal_range(hash);
  for (auto known = first; known != last; ++known) {
    if (std::memcmp(At(known->second), tile, kTileBytes) == 0) return known->second;
  }
  // used_in_last_block_ starts at kTilesPerBlock, so the first tile kept also allocates the first
  // block.
  if (used_in_last_block_ == kTilesPerBlock) {
    // Not cleared: every tile is written before it is handed out, and the
    // pages of a block's unused tail stay untouched, not resident.
    blocks_.push_back(
        std::unique_ptr<std::uint32_t[]>(new std::uint32_t[kTilesPerBlock * kTilePixels]));
    used_in_last_block_ = 0;
  }
  // A tile's number is its block index times kTilesPerBlock plus its place in that block; for
  // example, the third tile of the second block is 258.
  const auto number =
      static_cast<std::uint32_t>((blocks_.size() - 1) * kTilesPerBlock + used_in_last_block_);
  ++used_in_last_block_;
  std::memcpy(blocks_.back().get() + (number % kTilesPerBlock) * kTilePixels, tile, kTileBytes);
  by_hash_.emplace(hash, number);
  return number;
}

ChangedArea ChangedTiles(const TiledFrame& a, const TiledFrame& b) {
  // Frames of different sizes count as changed over all of b.
  if (a.size() != b.size()) return ChangedArea(PixelRect{0, 0, b.size().width, b.size().height});
  ChangedArea changed;
  for (int row = 0; row < b.rows; ++row) {
    // left starts past the last column and right starts below zero, so a right still below zero
    // marks a row with no changed tile.
    int left = b.columns;
    int right = -1;
    for (int column = 0; column < b.columns; ++column) {
      // Equal tiles in one pool share a number and so a pointer, so comparing pointers compares
      // pixels.
      if (a.Tile(column, row) == b.Tile(column, row)) continue;
      left = std::min(left, column);
      right = column;
    }
    if (right < 0) continue;
    const PixelRect run{left * kTileSize, row * kTileSize, (right - left + 1) * kTileSize,
                        kTileSize};
    PixelRect* above = changed.rects.empty() ? nullptr : &changed.rects.back();
    // A run joins the rectangle above only when it spans the same columns and the rows touch; for
    // example, columns 3 to 5 changed on rows 2 and 3 give one rectangle 48 wide and 32 high.
    if (above != nullptr && above->x == run.x && above->width == run.width &&
        above->y + above->height == run.y) {
      above->height += kTileSize;
    } else {
      changed.rects.push_back(run);
    }
  }
  return changed;
}

const TiledFrame* TiledFrameOf(const Frame* frame) {
  return dynamic_cast<const TiledFrame*>(frame);
}

ChangedArea TiledChangedAreas::Between(const Frame& before, const Frame& now) {
  const TiledFrame* a = TiledFrameOf(&before);
  const TiledFrame* b = TiledFrameOf(&now);
  // When the new frame is not tiled, the whole 1x frame counts as changed; when only the old one
  // is not tiled, all of the new frame counts as changed.
  if (b == nullptr) return ChangedArea(PixelRect{0, 0, kFrameWidth, kFrameHeight});
  if (a == nullptr) return ChangedArea(PixelRect{0, 0, b->size().width, b->size().height});
  return ChangedTiles(*a, *b);
}

}  // namespace vva
