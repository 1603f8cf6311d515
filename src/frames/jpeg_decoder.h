#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vva {

struct JpegSize {
  int width;
  int height;
};

// One TurboJPEG decompressor, reused for every frame.
class JpegDecoder {
 public:
  JpegDecoder();
  ~JpegDecoder();
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  std::optional<JpegSize> ReadSize(std::span<const std::uint8_t> jpeg);
  // Decodes into 32-bit pixels laid out B, G, R, unused (XRGB8888 on a
  // little-endian machine); `pitch` is the destination's bytes per row.
  bool DecodeXrgb(std::span<const std::uint8_t> jpeg, std::uint8_t* pixels, int width, int pitch,
                  int height);
  const std::string& last_error() const { return error_; }

 private:
  void* handle_;
  std::string error_;
};

}  // namespace vva
