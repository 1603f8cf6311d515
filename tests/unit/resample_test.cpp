#include "picture/resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace vva {
namespace {

using Pixels = std::vector<std::uint32_t>;

constexpr std::uint32_t kUnused = 0xff000000U;

std::uint32_t Grey(std::uint32_t level) {
  return kUnused | level << 16 | level << 8 | level;
}

std::uint32_t Red(const std::uint32_t pixel) {
  return (pixel >> 16) & 0xffU;
}

Pixels Resampled(const Pixels& from, FrameSize from_size, FrameSize to_size) {
  Pixels to(static_cast<std::size_t>(to_size.width) * static_cast<std::size_t>(to_size.height));
  Resample(from.data(), from_size, to.data(), to_size);
  return to;
}

// One row across, to check the weights along one axis; the same row down
// must give the same, as the filter is the same on both axes.
struct RowCase {
  const char* what;
  std::vector<std::uint32_t> from;
  std::vector<std::uint32_t> to;
};

TEST(Resample, WeighsEachOldPixelByTheShareItCoversOrItsDistance) {
  const RowCase cases[] = {
      {"halved: each new pixel the mean of two", {0, 100, 200, 40}, {50, 120}},
      {"4 to 3: a third of the middle pixels on each side", {0, 100, 200, 40}, {25, 150, 80}},
      {"doubled: between the two nearest, the ends held", {0, 200}, {0, 50, 150, 200}},
      {"the same size: as it was", {7, 99, 250}, {7, 99, 250}},
  };
  for (const RowCase& c : cases) {
    const int from_length = static_cast<int>(c.from.size());
    const int to_length = static_cast<int>(c.to.size());
    Pixels from;
    for (const std::uint32_t level : c.from) from.push_back(Grey(level));
    Pixels expected;
    for (const std::uint32_t level : c.to) expected.push_back(Grey(level));
    EXPECT_EQ(Resampled(from, {from_length, 1}, {to_length, 1}), expected) << c.what;
    EXPECT_EQ(Resampled(from, {1, from_length}, {1, to_length}), expected) << c.what << ", down";
  }
}

TEST(Resample, KeepsEachChannelApartAndMarksTheUnusedByteAsTheDecoderDoes) {
  const Pixels from{0x00102030U, 0x00304050U};
  EXPECT_EQ(Resampled(from, {2, 1}, {1, 1}), Pixels{0xff203040U});
}

// The frames' thin lines (the spring's wire, the sunken edge of a part) must
// keep their weight at 1.5x rather than vanish or flicker between frames:
// a line one pixel wide carries the same amount of light wherever it falls.
TEST(Resample, AOnePixelLineKeepsItsWeightWhereverItFalls) {
  constexpr FrameSize kFrom{64, 4};
  constexpr FrameSize kTo{48, 4};
  for (int column = 0; column < kFrom.width; ++column) {
    Pixels from(static_cast<std::size_t>(kFrom.width) * kFrom.height, Grey(0));
    for (int y = 0; y < kFrom.height; ++y) {
      from[static_cast<std::size_t>(y) * kFrom.width + static_cast<std::size_t>(column)] =
          Grey(240);
    }
    const Pixels to = Resampled(from, kFrom, kTo);
    const std::uint32_t row_light =
        std::accumulate(to.begin(), to.begin() + kTo.width, 0U,
                        [](std::uint32_t sum, std::uint32_t pixel) { return sum + Red(pixel); });
    // 240 spread over 4/3 of a pixel is 180, give or take the rounding of
    // the two new pixels it may fall into.
    EXPECT_NEAR(row_light, 180, 1) << "column " << column;
  }
}

TEST(Resample, AnEvenColourStaysEvenAtEverySize) {
  const FrameSize sizes[] = {{1024, 768}, {768, 576}, {640, 480}, {1536, 1152}, {512, 384}};
  const Pixels from(std::size_t{1024} * 768, 0xff5a7f21U);
  for (const FrameSize& size : sizes) {
    const Pixels to = Resampled(from, {1024, 768}, size);
    EXPECT_EQ(std::count(to.begin(), to.end(), 0xff5a7f21U), static_cast<long>(to.size()))
        << size.width << " x " << size.height;
  }
}

}  // namespace
}  // namespace vva
