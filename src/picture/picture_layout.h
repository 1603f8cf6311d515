#pragma once

#include "frames/frame_geometry.h"
#include "picture/picture_geometry.h"

namespace vva {

// The picture area as drawn on a screen of scale `scale`: device pixels per
// picture pixel. At every scale the window is 516 x 386 picture pixels, the
// frame shows whole inside the sunken edge, and the pointer works in
// picture pixels, so a place on the picture does the same at every scale.
struct PictureLayout {
  double scale = 1;
  // The frame as shown, and the edge's width, in device pixels.
  FrameSize frame;
  int edge = picture_area::kEdge;

  // Scale 1 shows the 1x frames as drawn; every other scale is drawn from
  // the 2x frames (as they are at 2, resampled otherwise).
  bool From2xFrames() const { return frame != FrameSize{}; }
  int client_width() const { return edge + frame.width + edge; }
  int client_height() const { return edge + frame.height; }

  // A device pixel, counted from the client area's corner, as the picture
  // pixel it lies in.
  int ToPicturePixels(int device) const;

  // The layout for a screen's own scale, taken to the nearest quarter
  // between 1 and kMaxScale: the frames are a whole number of tiles at
  // each quarter, and a screen between two quarters loses nothing a user
  // could see.
  static PictureLayout At(double screen_scale);

  friend bool operator==(const PictureLayout&, const PictureLayout&) = default;
};

// Above this the frames would take more memory than any screen is worth
// (at 3 they are 1536 x 1152): larger scales show at 3.
inline constexpr double kMaxScale = 3;

}  // namespace vva
