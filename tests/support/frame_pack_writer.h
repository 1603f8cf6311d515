#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "frames/frame_pack.h"

namespace vva::testing {

// Appends one record holding `jpeg` to `pack`, as the build packs the
// frames: for packs made in tests and for the fuzzer's seeds.
inline void AppendFrameRecord(std::vector<std::uint8_t>& pack, std::span<const std::uint8_t> jpeg) {
  const auto length = static_cast<std::uint32_t>(jpeg.size());
  pack.insert(pack.end(), kRecordMarker.begin(), kRecordMarker.end());
  for (int shift = 0; shift < 32; shift += 8) {
    pack.push_back(static_cast<std::uint8_t>(length >> shift));
  }
  pack.insert(pack.end(), jpeg.begin(), jpeg.end());
}

}  // namespace vva::testing
