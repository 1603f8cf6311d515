#pragma once

#include <cstdint>
#include <span>

namespace vva {

// The frame pack built into the program from assets/frames.
std::span<const std::uint8_t> EmbeddedFramePack();

}  // namespace vva
