// Writes the program's icon as PNG files at the sizes desktops look for.
// Usage: icongen OUTPUT_DIR SIZE...   (writes OUTPUT_DIR/SIZE.png)
#include <cairo.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "icon/icon_pixels.h"

namespace {

bool WriteIcon(const std::string& path, int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return false;
  cairo_surface_flush(surface);
  vva::DrawAppIcon(reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface)), size,
                   cairo_image_surface_get_stride(surface) / 4);
  cairo_surface_mark_dirty(surface);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: icongen OUTPUT_DIR SIZE...\n");
    return 2;
  }
  const std::string dir = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string_view word = argv[i];
    int size = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), size);
    // Below 16 pixels the title bar and its button merge into the frame.
    if (ec != std::errc() || end != word.data() + word.size() || size < 16 || size > 1024) {
      std::fprintf(stderr, "icongen: not a size from 16 to 1024: %s\n", argv[i]);
      return 2;
    }
    const std::string path = dir + "/" + std::string(word) + ".png";
    if (!WriteIcon(path, size)) {
      std::fprintf(stderr, "icongen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
