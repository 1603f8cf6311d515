#include "picture/resample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vva {
namespace {

constexpr int kChannels = 3;
constexpr std::uint32_t kUnusedByte = 0xff000000U;

// For each new pixel along one axis, the old pixels it is made of and their
// weights, `per` of them for every new pixel (unused ones weigh nothing), so
// that the loops over them are plain.
struct AxisTaps {
  int per = 0;
  std::vector<int> from;
  std::vector<float> weight;
};

AxisTaps TapsAlong(int from_length, int to_length) {
  const double ratio = static_cast<double>(from_length) / to_length;
  AxisTaps taps;
  // Made smaller, a new pixel covers `ratio` old ones and touches one more
  // where it starts part-way into one; made larger, it lies between two.
  taps.per = ratio >= 1 ? static_cast<int>(std::ceil(ratio)) + 1 : 2;
  const auto count = static_cast<std::size_t>(to_length) * static_cast<std::size_t>(taps.per);
  taps.from.assign(count, 0);
  taps.weight.assign(count, 0.0F);
  for (int i = 0; i < to_length; ++i) {
    const std::size_t at = static_cast<std::size_t>(i) * static_cast<std::size_t>(taps.per);
    if (ratio >= 1) {
      const double low = i * ratio;
      const double high = (i + 1) * ratio;
      const int last = std::min(from_length, static_cast<int>(std::ceil(high)));
      std::size_t t = at;
      for (int j = static_cast<int>(std::floor(low)); j < last; ++j) {
        const double covered = std::min(high, j + 1.0) - std::max(low, static_cast<double>(j));
        if (covered <= 0) continue;
        taps.from[t] = j;
        taps.weight[t] = static_cast<float>(covered / ratio);
        ++t;
      }
    } else {
      const double centre = (i + 0.5) * ratio - 0.5;
      const int below = static_cast<int>(std::floor(centre));
      const auto above_share = static_cast<float>(centre - below);
      taps.from[at] = std::clamp(below, 0, from_length - 1);
      taps.weight[at] = 1 - above_share;
      taps.from[at + 1] = std::clamp(below + 1, 0, from_length - 1);
      taps.weight[at + 1] = above_share;
    }
  }
  return taps;
}

// One old row drawn at the new width, its channels apart, in floating
// point so that the pass down rounds only once.
void RowAcross(const std::uint32_t* old_row, const AxisTaps& across, float* row) {
  const std::size_t new_width = across.from.size() / static_cast<std::size_t>(across.per);
  for (std::size_t x = 0; x < new_width; ++x) {
    float blue = 0;
    float green = 0;
    float red = 0;
    for (std::size_t t = x * static_cast<std::size_t>(across.per);
         t < (x + 1) * static_cast<std::size_t>(across.per); ++t) {
      const std::uint32_t pixel = old_row[across.from[t]];
      const float weight = across.weight[t];
      blue += weight * static_cast<float>(pixel & 0xffU);
      green += weight * static_cast<float>((pixel >> 8) & 0xffU);
      red += weight * static_cast<float>((pixel >> 16) & 0xffU);
    }
    row[x * kChannels] = blue;
    row[x * kChannels + 1] = green;
    row[x * kChannels + 2] = red;
  }
}

// Weights sum to one, so a channel stays within 0..255 but for rounding.
// Clamped first, the value is never negative, so adding a half and cutting
// off rounds to the nearest; lround costs a call per channel.
std::uint32_t Channel(float value) {
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative, see above
  return static_cast<std::uint32_t>(std::clamp(value, 0.0F, 255.0F) + 0.5F);
}

}  // namespace

void Resample(const std::uint32_t* from, FrameSize from_size, std::uint32_t* to,
              FrameSize to_size) {
  const AxisTaps across = TapsAlong(from_size.width, to_size.width);
  const AxisTaps down = TapsAlong(from_size.height, to_size.height);
  const std::size_t line = static_cast<std::size_t>(to_size.width) * kChannels;

  // The old rows drawn across, each made when a new row first needs it and
  // kept while the next new rows may: those use the same rows or later ones,
  // never more than `down.per` at once.
  const int ring = down.per + 1;
  std::vector<float> lines(static_cast<std::size_t>(ring) * line);
  std::vector<int> held(static_cast<std::size_t>(ring), -1);
  const auto old_row_across = [&](int y) -> const float* {
    const auto slot = static_cast<std::size_t>(y % ring);
    float* row = lines.data() + slot * line;
    if (held[slot] != y) {
      RowAcross(from + std::ptrdiff_t{y} * from_size.width, across, row);
      held[slot] = y;
    }
    return row;
  };

  std::vector<float> sum(line);
  for (int y = 0; y < to_size.height; ++y) {
    std::fill(sum.begin(), sum.end(), 0.0F);
    for (std::size_t t = static_cast<std::size_t>(y) * static_cast<std::size_t>(down.per);
         t < static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(down.per); ++t) {
      const float weight = down.weight[t];
      if (weight == 0) continue;
      const float* row = old_row_across(down.from[t]);
      for (std::size_t i = 0; i < line; ++i) sum[i] += weight * row[i];
    }
    std::uint32_t* new_row = to + std::ptrdiff_t{y} * to_size.width;
    for (int x = 0; x < to_size.width; ++x) {
      const float* pixel = sum.data() + static_cast<std::size_t>(x) * kChannels;
      new_row[x] =
          kUnusedByte | Channel(pixel[2]) << 16 | Channel(pixel[1]) << 8 | Channel(pixel[0]);
    }
  }
}

}  // namespace vva
