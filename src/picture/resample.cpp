#include "picture/resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vva {
namespace {

// One old pixel's share in a new one.
struct Tap {
  int from = 0;
  float weight = 0;
};

// For each new pixel along one axis, the old pixels it is made of.
std::vector<std::vector<Tap>> TapsAlong(int from_length, int to_length) {
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to_length));
  const double ratio = static_cast<double>(from_length) / to_length;
  for (int i = 0; i < to_length; ++i) {
    std::vector<Tap>& pixel = taps[static_cast<std::size_t>(i)];
    if (ratio >= 1) {
      const double low = i * ratio;
      const double high = (i + 1) * ratio;
      const int last = std::min(from_length, static_cast<int>(std::ceil(high)));
      for (int j = static_cast<int>(std::floor(low)); j < last; ++j) {
        const double covered = std::min(high, j + 1.0) - std::max(low, static_cast<double>(j));
        if (covered > 0) pixel.push_back({j, static_cast<float>(covered / ratio)});
      }
    } else {
      const double centre = (i + 0.5) * ratio - 0.5;
      const int below = static_cast<int>(std::floor(centre));
      const auto above_share = static_cast<float>(centre - below);
      pixel.push_back({std::clamp(below, 0, from_length - 1), 1 - above_share});
      pixel.push_back({std::clamp(below + 1, 0, from_length - 1), above_share});
    }
  }
  return taps;
}

constexpr int kChannels = 3;
constexpr std::uint32_t kUnusedByte = 0xff000000U;

}  // namespace

void Resample(const std::uint32_t* from, FrameSize from_size, std::uint32_t* to,
              FrameSize to_size) {
  const auto across = TapsAlong(from_size.width, to_size.width);
  const auto down = TapsAlong(from_size.height, to_size.height);
  const auto new_width = static_cast<std::size_t>(to_size.width);

  // Across first, every old row into new columns, in floating point so
  // that the second pass rounds only once.
  std::vector<float> rows(static_cast<std::size_t>(from_size.height) * new_width * kChannels);
  for (int y = 0; y < from_size.height; ++y) {
    const std::uint32_t* old_row = from + std::ptrdiff_t{y} * from_size.width;
    float* row = rows.data() + static_cast<std::size_t>(y) * new_width * kChannels;
    for (std::size_t x = 0; x < new_width; ++x) {
      std::array<float, kChannels> sum{};
      for (const Tap& tap : across[x]) {
        const std::uint32_t pixel = old_row[tap.from];
        for (int c = 0; c < kChannels; ++c) {
          sum[static_cast<std::size_t>(c)] +=
              tap.weight * static_cast<float>((pixel >> (8 * c)) & 0xffU);
        }
      }
      std::copy(sum.begin(), sum.end(), row + x * kChannels);
    }
  }
  // Then down.
  for (int y = 0; y < to_size.height; ++y) {
    std::uint32_t* new_row = to + std::ptrdiff_t{y} * to_size.width;
    for (std::size_t x = 0; x < new_width; ++x) {
      std::uint32_t pixel = kUnusedByte;
      for (int c = 0; c < kChannels; ++c) {
        float sum = 0;
        for (const Tap& tap : down[static_cast<std::size_t>(y)]) {
          sum +=
              tap.weight * rows[(static_cast<std::size_t>(tap.from) * new_width + x) * kChannels +
                                static_cast<std::size_t>(c)];
        }
        const auto value = static_cast<std::uint32_t>(std::clamp(std::lround(sum), 0L, 255L));
        pixel |= value << (8 * c);
      }
      new_row[x] = pixel;
    }
  }
}

}  // namespace vva
