/*
 * Builds a JPEG test fixture in memory: FlatJpeg fills a packed RGB buffer with one colour and
 * compresses it through TurboJPEG at quality 95 with 4:2:0 subsampling.
 */
#pragma once

#include <turbojpeg.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace vva::testing {

// A baseline 4:2:0 JPEG of one flat colour, made on the spot.
inline std::vector<std::uint8_t> FlatJpeg(int width, int height, std::uint8_t r, std::uint8_t g,
                                          std::uint8_t b) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  for (int i = 0; i < width * height; ++i) rgb.insert(rgb.end(), {r, g, b});
  tjhandle handle = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  const int failed =
      tjCompress2(handle, rgb.data(), width, 0, height, TJPF_RGB, &jpeg, &size, TJSAMP_420, 95, 0);
  std::vector<std::uint8_t> out;
  if (!failed) out.assign(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(handle);
  // The error is thrown only after the output buffer and the handle are released, so a failed
  // compression still frees both.
  if (failed) throw std::runtime_error("cannot make a fixture JPEG");
  return out;
}

}  // namespace vva::testing
