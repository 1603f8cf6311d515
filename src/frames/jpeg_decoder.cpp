/*
 * Wraps one TurboJPEG decompress handle. ReadSize parses only the header for width and height.
 * DecodeXrgb repeats that check against the caller's size before decompressing into BGRX pixels.
 * Each failure leaves its reason in error_, which last_error returns.
 */
#include "frames/jpeg_decoder.h"

#include <turbojpeg.h>

#include <limits>

namespace vva {

// tjInitDecompress gives null on failure; every call then fails with "no JPEG decoder".
JpegDecoder::JpegDecoder() : handle_(tjInitDecompress()) {}

JpegDecoder::~JpegDecoder() {
  if (handle_ != nullptr) tjDestroy(handle_);
}

std::optional<JpegSize> JpegDecoder::ReadSize(std::span<const std::uint8_t> jpeg) {
  // TurboJPEG takes the length as unsigned long, so a longer span is refused before the cast
  // below.
  if (handle_ == nullptr || jpeg.size() > std::numeric_limits<unsigned long>::max()) {
    error_ = "no JPEG decoder";
    return std::nullopt;
  }
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(handle_, jpeg.data(), static_cast<unsigned long>(jpeg.size()), &width,
                          &height, &subsampling, &colorspace) != 0) {
    error_ = tjGetErrorStr2(handle_);
    return std::nullopt;
  }
  return JpegSize{width, height};
}

bool JpegDecoder::DecodeXrgb(std::span<const std::uint8_t> jpeg, std::uint8_t* pixels, int width,
                             int pitch, int height) {
  const auto size = ReadSize(jpeg);
  // ReadSize has already set error_.
  if (!size) return false;
  // Checked first so that the decompression writes exactly the height rows of width pixels the
  // caller sized the buffer for.
  if (size->width != width || size->height != height) {
    error_ = "picture is " + std::to_string(size->width) + " x " + std::to_string(size->height);
    return false;
  }
  // A warning (a picture cut short, say) counts as a failure: the frames are
  // known to be sound, so anything less is a broken build.
  if (tjDecompress2(handle_, jpeg.data(), static_cast<unsigned long>(jpeg.size()), pixels, width,
                    pitch, height, TJPF_BGRX, 0) != 0) {
    error_ = tjGetErrorStr2(handle_);
    return false;
  }
  return true;
}

}  // namespace vva
