#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

#include "frame_catalogue.h"
#include "x_session.h"

namespace vva::xtest {

// A fresh Xvfb and viewer per test, with the pointer parked outside the
// window before it opens: a pointer over the picture would set the speed.
class ViewerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok()) << "Xvfb did not start";
    WindowProbe(server, 0).ParkPointer();
    viewer = std::make_unique<Viewer>(server.name());
    probe = std::make_unique<WindowProbe>(server, viewer->pid());
    window = probe->FindWindow(std::chrono::seconds(5));
    ASSERT_NE(window, 0u) << "no window; stderr: " << viewer->Stderr();
    probe->Focus(window);
    // Input typed while the frames load is undone when the loop starts, so
    // the tests begin once it plays.
    // The window is mapped before its first present, so it may still be
    // black here.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      const std::optional<int> slot = Catalogue().ExactSlot(probe->Capture(window));
      if (slot.value_or(0) != 0) break;
      ASSERT_LT(std::chrono::steady_clock::now(), end) << "the loop did not start";
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // The slot on screen; fails the test when the picture is not a frame.
  int Slot() {
    const auto match = Catalogue().Identify(probe->Capture(window));
    EXPECT_EQ(match.mean_difference, 0.0) << "the picture area shows no frame exactly";
    return match.slot;
  }

  // The slot once the picture has stayed the same for a while.
  int SettledSlot() {
    int last = Slot();
    for (int tries = 0; tries < 20; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(350));
      const int now = Slot();
      if (now == last) return now;
      last = now;
    }
    ADD_FAILURE() << "the machine did not stand still";
    return last;
  }

  // Distinct slots seen, in order, while sampling for `duration`.
  std::vector<int> WatchSlots(std::chrono::milliseconds duration) {
    std::vector<int> seen;
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
      const int slot = Slot();
      if (seen.empty() || seen.back() != slot) seen.push_back(slot);
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    return seen;
  }

  static const FrameCatalogue& Catalogue() {
    static const FrameCatalogue catalogue;
    return catalogue;
  }

  XvfbServer server;
  std::unique_ptr<Viewer> viewer;
  std::unique_ptr<WindowProbe> probe;
  unsigned long window = 0;
};

// The slot `steps` positions further round the cycle of the same lift set.
inline int Around(int slot, int steps) {
  const int set = slot / 18;
  return set * 18 + ((slot % 18 + steps) % 18 + 18) % 18;
}

}  // namespace vva::xtest
