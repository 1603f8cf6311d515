#pragma once

#include <filesystem>

#include "draw/frame_painter.h"

namespace framegen {

// Chosen so a frame comes out at roughly 16 to 18 KB, and 45 to 47 KB drawn at 2x.
inline constexpr int kJpegQuality = 80;

// A 1x frame is recorded at 96 dpi. A frame drawn at `scale` records scale times that, so
// anything that honours the density shows every set at the same physical size: the 2x set
// has twice the pixels for the same picture, not a picture twice as large.
constexpr int DotsPerInch(int scale) {
  return 96 * scale;
}

// Baseline JPEG in a JFIF 1.01 wrapper, 4:2:0, no thumbnail and no restart markers: the
// viewer's decoder and the frame tests both rely on exactly this layout.
void WriteJpeg(const RgbImage& image, const std::filesystem::path& file, int quality,
               int dots_per_inch);

}  // namespace framegen
