#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vva {

// The frames travel inside the program as one pack of records:
//   4 bytes  6C 74 00 00
//   4 bytes  length, little-endian
//   length   bytes of a JPEG stream, starting at its SOI marker
// A record may run on past the JPEG stream's end-of-image marker; the decoder
// stops at that marker.
inline constexpr std::array<std::uint8_t, 4> kRecordMarker{0x6C, 0x74, 0x00, 0x00};
inline constexpr std::size_t kRecordHeaderSize = 8;

struct PackWalk {
  std::vector<std::span<const std::uint8_t>> jpegs;  // in stored order
  std::string error;                                 // empty when the pack is sound
};

// Walks the records of `pack`, every length checked against what is left.
PackWalk WalkFramePack(std::span<const std::uint8_t> pack);

}  // namespace vva
