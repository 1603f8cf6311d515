#pragma once

#include <cstdint>
#include <span>

namespace vva {

// The frame pack built into the program from assets/frames.
std::span<const std::uint8_t> EmbeddedFramePack();

// The 2x frames (the same frames drawn at twice the size), from
// assets/frames-2x, where the program carries them; empty where it does not.
std::span<const std::uint8_t> EmbeddedFramePack2x();

}  // namespace vva
