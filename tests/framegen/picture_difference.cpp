#include "picture_difference.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <sstream>

#include "frames/jpeg_decoder.h"

namespace {

// Between cairo 1.16 with pixman 0.42 and cairo 1.18 with pixman 0.44 the 54 frames were
// measured at most 0.0065 levels apart on average, no channel more than 16 levels, so no pixel
// off. Either bound alone rejects a roller drawn one pixel away: that gives 0.2 to 0.8 levels on
// average and 600 to 2200 pixels off.
constexpr double kMostMeanLevels = 0.05;
constexpr int kMostPixelsOff = 10;

// A 2x frame averaged down against its 1x frame, all 54 measured: 1.30 to 1.39 levels on
// average in the worst channel (blue: its 4:2:0 chroma is rounded over other blocks at each
// scale), 57 to 73 levels at most in one channel where a thin bright line meets a dark edge,
// and 4.6 to 7.3 levels at most between the means of an 8x8 area. Another cairo or pixman
// release moves a pixel's channel by at most 16 levels and an area's mean by next to nothing.
// Drawn wrong at 2x, the 54 frames measure:
//   every line width left unscaled:   2.19 to 2.28 on average, 210 to 219 at most, area 86 to 100
//   the lever roller one pixel left:  1.34 to 1.43 on average, 124 to 143 at most, area 13 to 24
//   the spring wire half as wide:     1.33 to 1.42 on average,  72 to  97 at most, area 21 to 28
// so the mean catches a drawing that has drifted everywhere, the largest difference a part
// moved, and the area means a single line of the wrong width, which the others let through.
constexpr double kMostChannelMeanAcrossScales = 1.6;
constexpr int kMostLevelsAcrossScales = 110;
constexpr double kMostAreaLevelsAcrossScales = 10.0;

constexpr int kBytesPerPixel = 4;  // B, G, R, unused
constexpr int kArea = 8;           // pixels a side of the areas whose means are compared

std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& jpeg, vva::JpegSize& size,
                                 std::string& error) {
  vva::JpegDecoder decoder;
  const std::span<const std::uint8_t> bytes(jpeg);
  const auto read = decoder.ReadSize(bytes);
  if (!read) {
    error = decoder.last_error();
    return {};
  }
  size = *read;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) * size.height *
                                   kBytesPerPixel);
  if (!decoder.DecodeXrgb(bytes, pixels.data(), size.width, size.width * kBytesPerPixel,
                          size.height)) {
    error = decoder.last_error();
    return {};
  }
  return pixels;
}

// Each scale x scale box of `pixels` (width x height) becomes one pixel, its channels the
// boxes' means rounded to the nearest level.
std::vector<std::uint8_t> AverageDown(const std::vector<std::uint8_t>& pixels, int width,
                                      int height, int scale) {
  const int out_width = width / scale;
  const int out_height = height / scale;
  const int box = scale * scale;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(out_width) * out_height * kBytesPerPixel);
  for (int y = 0; y < out_height; ++y) {
    for (int x = 0; x < out_width; ++x) {
      for (int c = 0; c < kBytesPerPixel; ++c) {
        int sum = 0;
        for (int dy = 0; dy < scale; ++dy) {
          for (int dx = 0; dx < scale; ++dx) {
            const std::size_t from =
                (static_cast<std::size_t>(y * scale + dy) * width + (x * scale + dx)) *
                    kBytesPerPixel +
                c;
            sum += pixels[from];
          }
        }
        out[(static_cast<std::size_t>(y) * out_width + x) * kBytesPerPixel + c] =
            static_cast<std::uint8_t>((sum + box / 2) / box);
      }
    }
  }
  return out;
}

PictureDifference Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                             int width, int height) {
  PictureDifference d;
  std::array<long long, 3> sums{};
  for (std::size_t at = 0; at < a.size(); at += kBytesPerPixel) {
    int pixel_largest = 0;
    for (std::size_t c = 0; c < 3; ++c) {
      const int levels = std::abs(a[at + c] - b[at + c]);
      sums[c] += levels;
      pixel_largest = std::max(pixel_largest, levels);
    }
    d.largest_levels = std::max(d.largest_levels, pixel_largest);
    if (pixel_largest > kNoticeableLevels) ++d.pixels_off;
  }
  const double pixels = static_cast<double>(a.size()) / kBytesPerPixel;
  // Decoded as B, G, R: report the channels in R, G, B order.
  for (std::size_t c = 0; c < 3; ++c)
    d.channel_mean_levels[2 - c] = static_cast<double>(sums[c]) / pixels;
  d.mean_levels = static_cast<double>(sums[0] + sums[1] + sums[2]) / (pixels * 3);

  for (int top = 0; top + kArea <= height; top += kArea) {
    for (int left = 0; left + kArea <= width; left += kArea) {
      for (int c = 0; c < 3; ++c) {
        int area_sum = 0;  // of a's levels minus b's
        for (int y = top; y < top + kArea; ++y) {
          for (int x = left; x < left + kArea; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * kBytesPerPixel + c;
            area_sum += a[at] - b[at];
          }
        }
        d.largest_area_levels =
            std::max(d.largest_area_levels, std::abs(area_sum) / double{kArea * kArea});
      }
    }
  }
  return d;
}

}  // namespace

PictureDifference ComparePictures(const std::vector<std::uint8_t>& jpeg_a,
                                  const std::vector<std::uint8_t>& jpeg_b) {
  PictureDifference d;
  vva::JpegSize size_a{};
  vva::JpegSize size_b{};
  const auto a = Decode(jpeg_a, size_a, d.error);
  if (!d.error.empty()) return d;
  const auto b = Decode(jpeg_b, size_b, d.error);
  if (!d.error.empty()) return d;
  if (size_a.width != size_b.width || size_a.height != size_b.height) {
    d.error = "the pictures differ in size";
    return d;
  }
  return Difference(a, b, size_a.width, size_a.height);
}

PictureDifference CompareAveragedDown(const std::vector<std::uint8_t>& jpeg_scaled, int scale,
                                      const std::vector<std::uint8_t>& jpeg_1x) {
  PictureDifference d;
  vva::JpegSize size_scaled{};
  vva::JpegSize size_1x{};
  const auto scaled = Decode(jpeg_scaled, size_scaled, d.error);
  if (!d.error.empty()) return d;
  const auto base = Decode(jpeg_1x, size_1x, d.error);
  if (!d.error.empty()) return d;
  if (scale < 1 || size_scaled.width != size_1x.width * scale ||
      size_scaled.height != size_1x.height * scale) {
    d.error = "the larger picture is not " + std::to_string(scale) + " times the smaller";
    return d;
  }
  return Difference(AverageDown(scaled, size_scaled.width, size_scaled.height, scale), base,
                    size_1x.width, size_1x.height);
}

bool SameDrawing(const PictureDifference& d) {
  return d.error.empty() && d.mean_levels <= kMostMeanLevels && d.pixels_off <= kMostPixelsOff;
}

bool SameDrawingAcrossScales(const PictureDifference& d) {
  return d.error.empty() &&
         std::all_of(d.channel_mean_levels.begin(), d.channel_mean_levels.end(),
                     [](double m) { return m <= kMostChannelMeanAcrossScales; }) &&
         d.largest_levels <= kMostLevelsAcrossScales &&
         d.largest_area_levels <= kMostAreaLevelsAcrossScales;
}

std::string Describe(const PictureDifference& d) {
  if (!d.error.empty()) return d.error;
  std::ostringstream out;
  out << "mean " << d.mean_levels << " levels (R " << d.channel_mean_levels[0] << ", G "
      << d.channel_mean_levels[1] << ", B " << d.channel_mean_levels[2] << "), largest "
      << d.largest_levels << ", " << d.pixels_off << " pixels more than " << kNoticeableLevels
      << " levels apart, " << d.largest_area_levels << " levels largest over an area";
  return out.str();
}
