// Every set of frames shows the same drawing: a frame drawn at 2x, averaged down to 1x, must
// come within rounding of the 1x frame. A part placed differently at one scale, or a line
// whose width did not scale with the picture, shows up here even though each set on its own
// is the tool's output.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "committed_frames.h"
#include "picture_difference.h"

namespace {

// The larger sets, each checked against the 1x set.
std::vector<FrameSet> LargerSets() {
  std::vector<FrameSet> larger;
  for (const FrameSet& set : kSets) {
    if (set.scale > 1) larger.push_back(set);
  }
  return larger;
}

class ScaledFrames : public ::testing::TestWithParam<FrameSet> {};

TEST_P(ScaledFrames, AveragedDownShowTheOneTimesDrawing) {
  const FrameSet set = GetParam();
  PictureDifference worst;
  for (int holder = 1; holder <= kHolders; ++holder) {
    SCOPED_TRACE(HolderFileName(holder));
    const auto scaled = ReadBytes(HolderFile(set, holder));
    const auto base = ReadBytes(HolderFile(kSets[0], holder));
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

INSTANTIATE_TEST_SUITE_P(Sets, ScaledFrames, ::testing::ValuesIn(LargerSets()), SetName);

}  // namespace
