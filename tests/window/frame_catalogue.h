#pragma once

#include <array>
#include <optional>
#include <vector>

#include "playback/playback_state.h"
#include "x_session.h"

namespace vva::xtest {

// The 54 embedded frames, decoded once, to tell which slot a screenshot shows.
class FrameCatalogue {
 public:
  FrameCatalogue();

  struct Match {
    int slot;
    double mean_difference;  // per channel, 0 for an exact match
  };
  // The slot whose frame is closest to the picture area's interior, which
  // starts at client pixel (2, 2).
  Match Identify(const Shot& shot) const;
  // Only an exact match, without the slow search: cheap enough to poll with.
  std::optional<int> ExactSlot(const Shot& shot) const;

 private:
  std::array<std::vector<Rgb>, kFrameSlots> frames_;
  std::array<std::uint64_t, kFrameSlots> hashes_{};
};

}  // namespace vva::xtest
