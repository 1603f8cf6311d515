#include "library_versions.h"

#include <cairo.h>
#include <pixman.h>

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first; its jconfig.h names the libjpeg-turbo release.
#include <jpeglib.h>

namespace framegen {

std::string LibraryVersions() {
  // cairo and pixman from the libraries loaded now; libjpeg-turbo has no such call, and its
  // headers come from the same source package as the library.
  constexpr int kJpeg = LIBJPEG_TURBO_VERSION_NUMBER;  // major * 1000000 + minor * 1000 + patch
  return std::string("cairo ") + cairo_version_string() + "\npixman " + pixman_version_string() +
         "\nlibjpeg-turbo " + std::to_string(kJpeg / 1000000) + "." +
         std::to_string(kJpeg / 1000 % 1000) + "." + std::to_string(kJpeg % 1000) + "\n";
}

}  // namespace framegen
