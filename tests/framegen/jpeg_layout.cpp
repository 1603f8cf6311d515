/*
 * Walks a JPEG's marker segments from offset 2 up to the first SOS, recording the JFIF header,
 * SOF0 size and sampling, other frame-header kinds and any DRI, then counts restart markers after
 * the scan header. A broken structure stops the walk, sets error and keeps whatever was read so
 * far.
 */
#include "jpeg_layout.h"

#include <cstddef>

namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kSoi = 0xD8;
constexpr std::uint8_t kEoi = 0xD9;
constexpr std::uint8_t kSos = 0xDA;
constexpr std::uint8_t kDri = 0xDD;
constexpr std::uint8_t kApp0 = 0xE0;
constexpr std::uint8_t kSof0 = 0xC0;
constexpr std::uint8_t kDht = 0xC4;
constexpr std::uint8_t kJpg = 0xC8;
constexpr std::uint8_t kDac = 0xCC;
constexpr std::uint8_t kRst0 = 0xD0;
constexpr std::uint8_t kRst7 = 0xD7;

int Be16(const std::vector<std::uint8_t>& b, std::size_t at) {
  // Big-endian: bytes 0x01 0x80 give 384.
  return (b[at] << 8) | b[at + 1];
}

void ReadApp0(const std::vector<std::uint8_t>& b, std::size_t body, int length, JpegLayout& out) {
  constexpr char kJfifId[] = "JFIF";  // the identifier includes its terminating zero
  // The length counts its own two bytes, so 16 covers the 14 body bytes read below, offsets 0 to
  // 13.
  if (length < 16) return;
  for (std::size_t i = 0; i < sizeof(kJfifId); ++i) {
    if (b[body + i] != static_cast<std::uint8_t>(kJfifId[i])) return;
  }
  out.has_jfif = true;
  out.jfif_major = b[body + 5];
  out.jfif_minor = b[body + 6];
  out.density_units = b[body + 7];
  out.x_density = Be16(b, body + 8);
  out.y_density = Be16(b, body + 10);
  out.thumbnail_width = b[body + 12];
  out.thumbnail_height = b[body + 13];
}

void ReadSof0(const std::vector<std::uint8_t>& b, std::size_t body, JpegLayout& out) {
  out.baseline = true;
  out.height = Be16(b, body + 1);
  out.width = Be16(b, body + 3);
  const int components = b[body + 5];
  for (int c = 0; c < components; ++c)
    out.sampling.push_back(b[body + 6 + 3 * static_cast<std::size_t>(c) + 1]);
}

void ScanEntropyData(const std::vector<std::uint8_t>& b, std::size_t from, JpegLayout& out) {
  for (std::size_t i = from; i + 1 < b.size(); ++i) {
    if (b[i] != kMarker) continue;
    const std::uint8_t next = b[i + 1];
    if (next >= kRst0 && next <= kRst7) ++out.restart_markers;
  }
}

}  // namespace

JpegLayout ReadJpegLayout(const std::vector<std::uint8_t>& b) {
  JpegLayout out;
  if (b.size() < 4) {
    out.error = "too short";
    return out;
  }
  // SOI and EOI are judged by position only; the walk below starts at offset 2 either way.
  out.starts_with_soi = b[0] == kMarker && b[1] == kSoi;
  out.ends_with_eoi = b[b.size() - 2] == kMarker && b[b.size() - 1] == kEoi;
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != kMarker) {
      out.error = "expected a marker";
      return out;
    }
    const std::uint8_t type = b[at + 1];
    const int length = Be16(b, at + 2);
    const std::size_t body = at + 4;
    // Both checks keep the next segment start, body + length - 2, within the file.
    if (length < 2 || body + static_cast<std::size_t>(length) - 2 > b.size()) {
      out.error = "segment runs past the end";
      return out;
    }
    if (type == kApp0 && !out.has_jfif) ReadApp0(b, body, length, out);
    if (type == kSof0) ReadSof0(b, body, out);
    // C1 to CF are frame headers, except DHT, JPG and DAC.
    if (type > kSof0 && type <= 0xCF && type != kDht && type != kJpg && type != kDac) {
      ++out.other_frame_headers;
    }
    if (type == kDri) out.has_restart_interval = true;
    at = body + static_cast<std::size_t>(length) - 2;
    // Entropy-coded data has no length field, so the walk ends at the first scan.
    if (type == kSos) {
      ScanEntropyData(b, at, out);
      return out;
    }
  }
  out.error = "no scan";
  return out;
}
