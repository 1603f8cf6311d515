#include "frames/embedded_frames.h"

// Defined by the assembler file that includes the pack at build time; the
// names are the assembler's.
// NOLINTBEGIN(readability-identifier-naming)
extern "C" const std::uint8_t vva_frame_pack_begin[];
extern "C" const std::uint8_t vva_frame_pack_end[];
// NOLINTEND(readability-identifier-naming)

namespace vva {

std::span<const std::uint8_t> EmbeddedFramePack() {
  return {vva_frame_pack_begin, vva_frame_pack_end};
}

}  // namespace vva
