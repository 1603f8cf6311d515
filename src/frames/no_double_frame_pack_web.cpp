#include "frames/embedded_frames.h"

namespace vva {

// The page carries the 1x frames only.
std::span<const std::uint8_t> EmbeddedDoubleFramePack() {
  return {};
}

}  // namespace vva
