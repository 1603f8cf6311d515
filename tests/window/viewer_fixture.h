#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "capture.h"
#include "frame_catalogue.h"
#include "frame_on_screen.h"
#include "input.h"
#include "launched_program.h"
#include "pointer_cases.h"
#include "slot_watch.h"
#include "start_up.h"
#include "viewer.h"
#include "window_queries.h"
#include "xvfb_server.h"

namespace vva::harness {

// A fresh Xvfb and viewer per test, started, found and focused by the
// harness with the pointer parked outside the window.
class ViewerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok()) << "Xvfb did not start";
    Started started = StartUp(server, {ViewerCommand()});
    viewer = std::move(started.program);
    window = started.window;
    ASSERT_NE(window, 0u) << started.error;
    // Input typed while the frames load is undone when the loop starts, so
    // the tests begin once it plays.
    // The window is mapped before its first present, so it may still be
    // black here.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      const XReply<Capture> capture = CaptureWindow(server, window);
      ASSERT_TRUE(capture) << "the capture failed: " << capture.error;
      const std::optional<int> slot = Catalogue().ExactSlot(*capture, kViewerPictureOrigin);
      if (slot.value_or(0) != 0) break;
      ASSERT_LT(std::chrono::steady_clock::now(), end) << "the loop did not start";
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // The slot on screen; fails the test when the picture is not a frame.
  int Slot() {
    const SlotReading reading = ReadSlot(server, window, Catalogue());
    if (!reading.slot) ADD_FAILURE() << reading.trouble;
    return reading.slot.value_or(-1);
  }

  // The slot once the picture has stayed the same for a while.
  int SettledSlot() {
    const SlotReading reading =
        SettleOnFrame(server, window, Catalogue(), std::chrono::milliseconds(350));
    if (!reading.slot) ADD_FAILURE() << reading.trouble;
    return reading.slot.value_or(-1);
  }

  using Seen = SeenSlot;

  // Distinct slots seen, in order, while sampling for `duration`.
  std::vector<Seen> WatchSlots(std::chrono::milliseconds duration) {
    return harness::WatchSlots([this] { return Slot(); }, duration, std::chrono::milliseconds(15));
  }

  static const FrameCatalogue& Catalogue() {
    static const FrameCatalogue kCatalogue;
    return kCatalogue;
  }

  // The keys and pointer of the cases in pointer_cases.h, through xdotool;
  // at 1x the picture's pixels are the window's.
  PointerDriver Pointer() {
    return {[this](const std::string& text) { return input.Type(text); },
            [this](Point at) {
              return input.MoveTo(window, kViewerPictureOrigin.x + at.x,
                                  kViewerPictureOrigin.y + at.y);
            },
            [this] { return input.Click(); }, [this] { return SettledSlot(); }};
  }

 public:
  // What each test works with: plain fields of the fixture, read and driven
  // by the tests' own bodies.
  XvfbServer server;
  Input input{server.name()};
  std::unique_ptr<LaunchedProgram> viewer;
  WindowId window = 0;
};

}  // namespace vva::harness
