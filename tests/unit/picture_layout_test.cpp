#include "picture/picture_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vva {
namespace {

struct LayoutCase {
  double screen_scale;
  double scale;
  FrameSize frame;
  int edge;
  int client_width;
  int client_height;
};

// The screen's scale, as systems report it, to the layout drawn: quarters
// from 1 to 3, every frame size a whole number of 16-pixel tiles, and a
// screen that says nothing sensible shown at 1.
TEST(PictureLayout, TakesTheScreensScaleToTheNearestQuarterFromOneToThree) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const LayoutCase cases[] = {
      {nan, 1, {512, 384}, 2, 516, 386},     {-2, 1, {512, 384}, 2, 516, 386},
      {0, 1, {512, 384}, 2, 516, 386},       {0.5, 1, {512, 384}, 2, 516, 386},
      {1, 1, {512, 384}, 2, 516, 386},       {1.12, 1, {512, 384}, 2, 516, 386},
      {1.13, 1.25, {640, 480}, 3, 646, 483}, {1.5, 1.5, {768, 576}, 3, 774, 579},
      {1.75, 1.75, {896, 672}, 4, 904, 676}, {2, 2, {1024, 768}, 4, 1032, 772},
      {2.1, 2, {1024, 768}, 4, 1032, 772},   {2.6, 2.5, {1280, 960}, 5, 1290, 965},
      {3, 3, {1536, 1152}, 6, 1548, 1158},   {4, 3, {1536, 1152}, 6, 1548, 1158},
      {inf, 3, {1536, 1152}, 6, 1548, 1158},
  };
  for (const LayoutCase& c : cases) {
    const PictureLayout layout = PictureLayout::At(c.screen_scale);
    EXPECT_EQ(layout.scale, c.scale) << c.screen_scale;
    EXPECT_EQ(layout.frame, c.frame) << c.screen_scale;
    EXPECT_EQ(layout.edge, c.edge) << c.screen_scale;
    EXPECT_EQ(layout.client_width(), c.client_width) << c.screen_scale;
    EXPECT_EQ(layout.client_height(), c.client_height) << c.screen_scale;
    EXPECT_EQ(layout.frame.width % 16, 0) << c.screen_scale;
    EXPECT_EQ(layout.frame.height % 16, 0) << c.screen_scale;
    EXPECT_EQ(layout.From2xFrames(), c.scale > 1) << c.screen_scale;
  }
}

// Every device pixel belongs to the picture pixel it lies in, so a place on
// the picture is the same place at every scale, the picture's edges
// included, and a pointer captured left of or above the window stays
// outside it.
TEST(PictureLayout, ADevicePixelIsThePicturePixelItLiesIn) {
  struct PixelCase {
    double scale;
    int device;
    int picture;
  };
  const PixelCase cases[] = {
      {1, 0, 0},   {1, 515, 515},   {2, 1000, 500}, {2, 1001, 500}, {2, 3, 1},
      {2, 4, 2},   {2, -1, -1},     {1.5, 2, 1},    {1.5, 3, 2},    {1.5, 4, 2},
      {1.5, 5, 3}, {1.5, 773, 515}, {3, 1547, 515}, {3, -3, -1},    {3, -4, -2},
  };
  for (const PixelCase& c : cases) {
    EXPECT_EQ(PictureLayout::At(c.scale).ToPicturePixels(c.device), c.picture)
        << c.scale << " x " << c.device;
  }
}

}  // namespace
}  // namespace vva
