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

int be16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (b[at] << 8) | b[at + 1];
}

void readApp0(const std::vector<std::uint8_t>& b, std::size_t body, int length, JpegLayout& out) {
  constexpr char kJfifId[] = "JFIF";  // the identifier includes its terminating zero
  if (length < 16) return;
  for (std::size_t i = 0; i < sizeof(kJfifId); ++i) {
    if (b[body + i] != static_cast<std::uint8_t>(kJfifId[i])) return;
  }
  out.hasJfif = true;
  out.jfifMajor = b[body + 5];
  out.jfifMinor = b[body + 6];
  out.densityUnits = b[body + 7];
  out.xDensity = be16(b, body + 8);
  out.yDensity = be16(b, body + 10);
  out.thumbnailWidth = b[body + 12];
  out.thumbnailHeight = b[body + 13];
}

void readSof0(const std::vector<std::uint8_t>& b, std::size_t body, JpegLayout& out) {
  out.baseline = true;
  out.height = be16(b, body + 1);
  out.width = be16(b, body + 3);
  const int components = b[body + 5];
  for (int c = 0; c < components; ++c)
    out.sampling.push_back(b[body + 6 + 3 * static_cast<std::size_t>(c) + 1]);
}

void scanEntropyData(const std::vector<std::uint8_t>& b, std::size_t from, JpegLayout& out) {
  for (std::size_t i = from; i + 1 < b.size(); ++i) {
    if (b[i] != kMarker) continue;
    const std::uint8_t next = b[i + 1];
    if (next >= kRst0 && next <= kRst7) ++out.restartMarkers;
  }
}

}  // namespace

JpegLayout readJpegLayout(const std::vector<std::uint8_t>& b) {
  JpegLayout out;
  if (b.size() < 4) {
    out.error = "too short";
    return out;
  }
  out.startsWithSoi = b[0] == kMarker && b[1] == kSoi;
  out.endsWithEoi = b[b.size() - 2] == kMarker && b[b.size() - 1] == kEoi;
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != kMarker) {
      out.error = "expected a marker";
      return out;
    }
    const std::uint8_t type = b[at + 1];
    const int length = be16(b, at + 2);
    const std::size_t body = at + 4;
    if (length < 2 || body + static_cast<std::size_t>(length) - 2 > b.size()) {
      out.error = "segment runs past the end";
      return out;
    }
    if (type == kApp0 && !out.hasJfif) readApp0(b, body, length, out);
    if (type == kSof0) readSof0(b, body, out);
    if (type > kSof0 && type <= 0xCF && type != kDht && type != kJpg && type != kDac) {
      ++out.otherFrameHeaders;
    }
    if (type == kDri) out.hasRestartInterval = true;
    at = body + static_cast<std::size_t>(length) - 2;
    if (type == kSos) {
      scanEntropyData(b, at, out);
      return out;
    }
  }
  out.error = "no scan";
  return out;
}
