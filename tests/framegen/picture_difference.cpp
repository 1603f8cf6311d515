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

constexpr int kBytesPerPixel = 4;  // B, G, R, unused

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
  long long sum = 0;
  for (std::size_t at = 0; at < a.size(); at += kBytesPerPixel) {
    int pixel_largest = 0;
    for (std::size_t c = 0; c < 3; ++c) {
      const int levels = std::abs(a[at + c] - b[at + c]);
      sum += levels;
      pixel_largest = std::max(pixel_largest, levels);
    }
    d.largest_levels = std::max(d.largest_levels, pixel_largest);
    if (pixel_largest > kNoticeableLevels) ++d.pixels_off;
  }
  d.mean_levels = static_cast<double>(sum) / (static_cast<double>(a.size()) / kBytesPerPixel * 3);
  return d;
}

bool SameDrawing(const PictureDifference& d) {
  return d.error.empty() && d.mean_levels <= kMostMeanLevels && d.pixels_off <= kMostPixelsOff;
}

std::string Describe(const PictureDifference& d) {
  if (!d.error.empty()) return d.error;
  std::ostringstream out;
  out << "mean " << d.mean_levels << " levels, largest " << d.largest_levels << ", " << d.pixels_off
      << " pixels more than " << kNoticeableLevels << " levels apart";
  return out.str();
}
