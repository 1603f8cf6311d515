// The installed PNG icons are committed, so they can fall behind the drawing
// the window uses; compare them pixel for pixel.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "icon/icon_pixels.h"

namespace {

class CommittedIcon : public ::testing::TestWithParam<int> {};

TEST_P(CommittedIcon, MatchesTheWindowIconPixelForPixel) {
  const int size = GetParam();
  const std::string path = std::string(ICON_DIR) + "/" + std::to_string(size) + ".png";
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << path;
  EXPECT_EQ(cairo_image_surface_get_format(png), CAIRO_FORMAT_ARGB32) << "the icon needs alpha";
  ASSERT_EQ(cairo_image_surface_get_width(png), size);
  ASSERT_EQ(cairo_image_surface_get_height(png), size);

  std::vector<std::uint32_t> drawn(static_cast<std::size_t>(size * size));
  vva::DrawAppIcon(drawn.data(), size, size);
  const auto* data = cairo_image_surface_get_data(png);
  const int stride = cairo_image_surface_get_stride(png);
  int differing = 0;
  for (int y = 0; y < size; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t{y} * stride);
    for (int x = 0; x < size; ++x) {
      const int i = y * size + x;
      if (row[x] != drawn[static_cast<std::size_t>(i)]) ++differing;
    }
  }
  cairo_surface_destroy(png);
  EXPECT_EQ(differing, 0) << path << " is stale: regenerate it with tools/icongen";
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, CommittedIcon, ::testing::Values(16, 32, 48, 64, 128, 256));

// Small sizes are where the layout rounds badly; make sure the title bar is
// still there and blue, the body light, and the corners see-through.
TEST(AppIconLayout, KeepsATitleBarABodyAndClearCornersAtEverySize) {
  for (int size : {16, 32, 48, 64, 128, 256}) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    vva::DrawAppIcon(px.data(), size, size);
    auto at = [&](int x, int y) {
      const int i = y * size + x;
      return px[static_cast<std::size_t>(i)];
    };
    const int margin = size / 16;
    const int title_row = margin + 1;
    EXPECT_EQ(at(margin + 1, title_row), 0xFF2B5FB4u) << size;
    EXPECT_EQ(at(size / 2, size * 3 / 4), 0xFFF4F6F8u) << size;
    EXPECT_EQ(at(size - 1, 0) >> 24, 0u) << size;
    EXPECT_EQ(at(0, size - 1) >> 24, 0u) << size;
  }
}

}  // namespace
