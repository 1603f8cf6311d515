#pragma once

#include <filesystem>

#include "draw/frame_painter.h"

namespace framegen {

// Chosen so a frame comes out at roughly 16 to 18 KB.
inline constexpr int kJpegQuality = 80;

// Baseline JPEG in a JFIF 1.01 wrapper at 96 dpi, 4:2:0, no thumbnail and no restart
// markers: the viewer's decoder and the frame tests both rely on exactly this layout.
void WriteJpeg(const RgbImage& image, const std::filesystem::path& file, int quality);

}  // namespace framegen
