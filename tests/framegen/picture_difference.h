#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How far two JPEG frames are apart once decoded the way the viewer decodes them.
struct PictureDifference {
  std::string error;         // set when a picture does not decode or the sizes differ
  double mean_levels = 0.0;  // mean absolute difference over every channel of every pixel
  int largest_levels = 0;    // the largest difference of one channel
  int pixels_off = 0;        // pixels with a channel more than kNoticeableLevels apart
};

// A difference of more than this in one channel is a change one can see, not rounding.
inline constexpr int kNoticeableLevels = 24;

PictureDifference ComparePictures(const std::vector<std::uint8_t>& jpeg_a,
                                  const std::vector<std::uint8_t>& jpeg_b);

// True when two frames show the same drawing: other cairo, pixman or libjpeg releases anti-alias
// and round edges a few levels differently, which JPEG spreads over the edge's 8x8 blocks, but
// a part drawn elsewhere changes whole outlines by far more.
bool SameDrawing(const PictureDifference& d);

std::string Describe(const PictureDifference& d);
