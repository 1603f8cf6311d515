#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// How far two JPEG frames are apart once decoded the way the viewer decodes them.
struct PictureDifference {
  std::string error;         // set when a picture does not decode or the sizes differ
  double mean_levels = 0.0;  // mean absolute difference over every channel of every pixel
  int largest_levels = 0;    // the largest difference of one channel
  int pixels_off = 0;        // pixels with a channel more than kNoticeableLevels apart
  std::array<double, 3> channel_mean_levels{};  // the mean of R, G and B on their own
  // The largest difference between the means of one channel over an 8x8 area, the areas
  // tiling the picture: rounding and anti-aliasing even out there, a misdrawn part does not.
  double largest_area_levels = 0.0;
};

// A difference of more than this in one channel is a change one can see, not rounding.
inline constexpr int kNoticeableLevels = 24;

PictureDifference ComparePictures(const std::vector<std::uint8_t>& jpeg_a,
                                  const std::vector<std::uint8_t>& jpeg_b);

// True when two frames show the same drawing: other cairo, pixman or libjpeg releases anti-alias
// and round edges a few levels differently, which JPEG spreads over the edge's 8x8 blocks, but
// a part drawn elsewhere changes whole outlines by far more.
bool SameDrawing(const PictureDifference& d);

// How far a frame drawn at `scale` is from the same frame drawn at 1x: the larger picture is
// averaged down over scale x scale boxes, then compared as above. Both pictures anti-alias
// their edges at their own resolution, so outlines differ by a few levels even when nothing
// has moved; a part drawn elsewhere or a line of another width changes them by far more.
PictureDifference CompareAveragedDown(const std::vector<std::uint8_t>& jpeg_scaled, int scale,
                                      const std::vector<std::uint8_t>& jpeg_1x);

// True when a frame averaged down from `scale` shows the same drawing as the 1x frame.
bool SameDrawingAcrossScales(const PictureDifference& d);

std::string Describe(const PictureDifference& d);
