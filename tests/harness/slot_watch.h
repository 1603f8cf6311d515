#pragma once

// Watching which frame a window shows over a while, for the real-window
// tests of every display system: only how a slot is read differs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "frame_catalogue.h"

namespace vva::harness {

// Long enough for a pause of the start speed to end and the next pass to show.
inline constexpr auto kPassTime = std::chrono::milliseconds(300);

// A slot seen while watching, and whether the watcher looked away for
// longer than a frame stays on screen at the start speed just before: on a
// busy machine one capture can stall that long, and a frame may then have
// come and gone unseen.
struct SeenSlot {
  int slot;
  bool after_blind_spell;
};

// Distinct slots `read_slot` gives, in order, asked every `every` for
// `duration`.
template <typename ReadSlot>
std::vector<SeenSlot> WatchSlots(ReadSlot read_slot, std::chrono::milliseconds duration,
                                 std::chrono::milliseconds every) {
  constexpr auto kBlindSpell = std::chrono::milliseconds(90);
  std::vector<SeenSlot> seen;
  const auto end = std::chrono::steady_clock::now() + duration;
  auto last_look = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() < end) {
    const int slot = read_slot();
    const auto now = std::chrono::steady_clock::now();
    if (seen.empty() || seen.back().slot != slot) {
      seen.push_back({slot, now - last_look > kBlindSpell});
    }
    last_look = now;
    std::this_thread::sleep_for(every);
  }
  return seen;
}

inline std::string Slots(const std::vector<SeenSlot>& seen) {
  std::string text;
  for (const SeenSlot& s : seen) {
    text += (text.empty() ? "" : " ") + std::to_string(s.slot) + (s.after_blind_spell ? "*" : "");
  }
  return "{ " + text + " }";
}

// Every change seen is one frame in the direction of `step`; after a blind
// spell, up to three, as long as the direction holds.
inline void ExpectSteps(const std::vector<SeenSlot>& seen, int step) {
  for (std::size_t i = 1; i < seen.size(); ++i) {
    const int before = seen[i - 1].slot;
    const int now = seen[i].slot;
    if (!seen[i].after_blind_spell) {
      EXPECT_EQ(now, Around(before, step)) << i << " in " << Slots(seen);
    } else {
      EXPECT_TRUE(now == Around(before, step) || now == Around(before, 2 * step) ||
                  now == Around(before, 3 * step))
          << i << " (after a blind spell) in " << Slots(seen);
    }
  }
}

}  // namespace vva::harness
