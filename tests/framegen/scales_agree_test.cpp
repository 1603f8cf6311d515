// Every set of frames shows the same drawing: a frame drawn at 2x, averaged down to 1x, must
// come within rounding of the 1x frame. A part placed differently at one scale, or a line
// whose width did not scale with the picture, shows up here even though each set on its own
// is the tool's output.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "picture_difference.h"

namespace {

constexpr int kHolders = 54;

struct FrameSet {
  int scale;
  const char* dir;
};

// The larger sets, each against the 1x set in FRAMES_DIR.
constexpr FrameSet kLargerSets[] = {{2, FRAMES_2X_DIR}};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Names the set in test names and messages by its scale, "2x".
void PrintTo(const FrameSet& set, std::ostream* out) {
  *out << set.scale << "x";
}

class ScaledFrames : public ::testing::TestWithParam<FrameSet> {};

TEST_P(ScaledFrames, AveragedDownShowTheOneTimesDrawing) {
  const FrameSet set = GetParam();
  PictureDifference worst;
  for (int holder = 1; holder <= kHolders; ++holder) {
    const std::string name = std::to_string(holder) + ".jpg";
    SCOPED_TRACE(name);
    const auto scaled = ReadBytes(std::filesystem::path(set.dir) / name);
    const auto base = ReadBytes(std::filesystem::path(FRAMES_DIR) / name);
    ASSERT_FALSE(scaled.empty());
    ASSERT_FALSE(base.empty());
    const PictureDifference d = CompareAveragedDown(scaled, set.scale, base);
    EXPECT_TRUE(SameDrawingAcrossScales(d)) << Describe(d);
    for (std::size_t c = 0; c < 3; ++c) {
      worst.channel_mean_levels[c] =
          std::max(worst.channel_mean_levels[c], d.channel_mean_levels[c]);
    }
    worst.mean_levels = std::max(worst.mean_levels, d.mean_levels);
    worst.largest_levels = std::max(worst.largest_levels, d.largest_levels);
    worst.pixels_off = std::max(worst.pixels_off, d.pixels_off);
    worst.largest_area_levels = std::max(worst.largest_area_levels, d.largest_area_levels);
  }
  std::cout << "Worst of the frames at " << set.scale << "x: " << Describe(worst) << "\n";
}

INSTANTIATE_TEST_SUITE_P(Sets, ScaledFrames, ::testing::ValuesIn(kLargerSets),
                         [](const auto& info) { return std::to_string(info.param.scale) + "x"; });

}  // namespace
