/*
 * Encodes a packed 8-bit RGB image to a file through libjpeg. The function opens the file, creates
 * a compressor bound to it, fixes the quality, density and sampling, and then feeds the image one
 * scanline at a time before finishing and destroying the compressor.
 */
#include "jpeg/jpeg_writer.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <memory>
#include <stdexcept>

namespace framegen {
namespace {

constexpr int kComponents = 3;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

void WriteJpeg(const RgbImage& image, const std::filesystem::path& file, int quality,
               int dots_per_inch) {
  // Declared before cinfo, so the file is closed last, after jpeg_destroy_compress; it is also
  // closed if the open check throws.
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
  if (!out) throw std::runtime_error("cannot write " + file.string());

  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out.get());

  cinfo.image_width = static_cast<JDIMENSION>(image.width);
  cinfo.image_height = static_cast<JDIMENSION>(image.height);
  cinfo.input_components = kComponents;
  cinfo.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so that must be set first, and every field assigned
  // after this call overrides a default.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);

  cinfo.write_JFIF_header = TRUE;
  cinfo.JFIF_major_version = 1;
  cinfo.JFIF_minor_version = 1;
  // A density_unit of 1 means dots per inch; the value is cast to 16 bits.
  cinfo.density_unit = 1;
  cinfo.X_density = static_cast<UINT16>(dots_per_inch);
  cinfo.Y_density = static_cast<UINT16>(dots_per_inch);
  cinfo.optimize_coding = FALSE;
  cinfo.restart_interval = 0;
  cinfo.restart_in_rows = 0;
  cinfo.dct_method = JDCT_ISLOW;
  // Luma sampled 2x2 and both chroma components 1x1 gives 4:2:0 subsampling.
  cinfo.comp_info[0].h_samp_factor = 2;
  cinfo.comp_info[0].v_samp_factor = 2;
  for (int c = 1; c < kComponents; ++c) {
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }

  jpeg_start_compress(&cinfo, TRUE);
  const auto row_bytes = static_cast<std::size_t>(image.width) * kComponents;
  while (cinfo.next_scanline < cinfo.image_height) {
    // Row offset is next_scanline * width * 3, which assumes rows are packed without padding; the
    // const_cast only matches libjpeg's non-const row type.
    JSAMPROW row = const_cast<JSAMPLE*>(image.pixels.data() + cinfo.next_scanline * row_bytes);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
}

}  // namespace framegen
