// The committed frames, every scale's set, must be what the tool draws today, so a change to
// the model or the drawing cannot land without regenerating them. With the libraries that drew them
// that means byte for byte; with other releases of cairo, pixman or libjpeg-turbo the bytes differ
// by rounding, so there the solved table must still match exactly and every decoded frame must show
// the same drawing (see sameDrawing()).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "committed_frames.h"
#include "picture_difference.h"

namespace {

std::string ReadText(const std::filesystem::path& file) {
  const auto bytes = ReadBytes(file);
  return {bytes.begin(), bytes.end()};
}

class FramegenOutput : public ::testing::TestWithParam<FrameSet> {};

TEST_P(FramegenOutput, CommittedFramesAreTheToolsOutput) {
  const FrameSet& set = GetParam();
  const std::filesystem::path committed(set.dir);
  const auto dir =
      std::filesystem::temp_directory_path() /
      ("framegen-test-" + std::to_string(::getpid()) + "-" + std::to_string(set.scale) + "x");
  std::filesystem::remove_all(dir);
  // The 1x set is what the tool writes when given no scale at all.
  const std::string scale_option =
      set.scale == 1 ? std::string() : " --scale " + std::to_string(set.scale);
  const std::string command =
      std::string("\"") + FRAMEGEN_TOOL + "\"" + scale_option + " \"" + dir.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const std::string table = ReadText(dir / "table.csv");
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(table, ReadText(committed / "table.csv"));

  const std::string libraries = ReadText(dir / "libraries.txt");
  ASSERT_FALSE(libraries.empty());
  const bool same_libraries = libraries == ReadText(committed / "libraries.txt");
  if (!same_libraries) {
    std::cout << "Drawn with other libraries than the committed frames:\n"
              << libraries << "so decoded pixels are compared, not bytes.\n";
  }

  PictureDifference worst;
  for (int holder = 1; holder <= kHolders; ++holder) {
    const std::string name = HolderFileName(holder);
    SCOPED_TRACE(name);
    const auto drawn = ReadBytes(dir / name);
    ASSERT_FALSE(drawn.empty());
    const auto expected = ReadBytes(committed / name);
    if (same_libraries) {
      EXPECT_TRUE(drawn == expected);
      continue;
    }
    const PictureDifference d = ComparePictures(drawn, expected);
    EXPECT_TRUE(SameDrawing(d)) << Describe(d);
    worst.mean_levels = std::max(worst.mean_levels, d.mean_levels);
    worst.largest_levels = std::max(worst.largest_levels, d.largest_levels);
    worst.pixels_off = std::max(worst.pixels_off, d.pixels_off);
  }
  if (!same_libraries) std::cout << "Worst of the frames: " << Describe(worst) << "\n";
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Sets, FramegenOutput, ::testing::ValuesIn(kSets), SetName);

}  // namespace
