// The window on a scaled X desktop: the desktop publishes its scale as
// Xft.dpi in the screen's resource database, and the window is drawn at it
// from the 2x frames, pointer included.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>

#include "capture.h"
#include "desktop_resources.h"
#include "frame_catalogue.h"
#include "frame_on_screen.h"
#include "input.h"
#include "pointer_cases.h"
#include "start_up.h"
#include "viewer.h"
#include "window_queries.h"
#include "xvfb_server.h"

namespace vva::harness {
namespace {

using namespace std::chrono_literals;

// Room for the window at 3x (1548 x 1158).
constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1200;

struct ScreenCase {
  const char* name;
  const char* resources;  // the RESOURCE_MANAGER text; null for none at all
  double scale;           // what the window must be drawn at
  std::pair<int, int> client;
};

// gtest names a failing case by this rather than by its bytes.
void PrintTo(const ScreenCase& screen, std::ostream* out) {
  *out << screen.name;
}

// The viewer started on a screen whose desktop published `resources`.
class ScaledWindow {
 public:
  explicit ScaledWindow(const ScreenCase& screen)
      : server_(kScreenWidth, kScreenHeight, 24),
        frames_(PictureLayout::At(screen.scale)),
        input_(server_.name()) {
    if (!server_.ok()) {
      error_ = "Xvfb did not start";
      return;
    }
    if (screen.resources != nullptr && !PublishResources(server_, screen.resources)) {
      error_ = "the resources could not be published";
      return;
    }
    Started started = StartUp(server_, {ViewerCommand()});
    viewer_ = std::move(started.program);
    window_ = started.window;
    if (window_ == 0) error_ = started.error;
  }

  const std::string& error() const { return error_; }
  XvfbServer& server() { return server_; }
  WindowId window() const { return window_; }
  const FrameCatalogue& frames() const { return frames_; }

  // The slot on screen: the first frame of this scale seen within five
  // seconds when `settled` is false (the window may not have shown one
  // yet), else once the machine has stood still on one. Nothing, with why,
  // when there was none.
  std::optional<int> SlotOnScreen(bool settled, std::string& trouble) {
    if (settled) {
      const SlotReading reading = SettleOnFrame(server_, window_, frames_, 350ms);
      trouble = reading.trouble;
      return reading.slot;
    }
    const auto end = std::chrono::steady_clock::now() + 5s;
    for (;;) {
      const SlotReading reading = ReadSlot(server_, window_, frames_);
      trouble = reading.trouble;
      if (reading.slot || !reading.captured || std::chrono::steady_clock::now() > end) {
        return reading.slot;
      }
      std::this_thread::sleep_for(20ms);
    }
  }
  std::optional<int> SettledSlot(std::string& trouble) { return SlotOnScreen(true, trouble); }

  // The keys and pointer of the cases in pointer_cases.h, through xdotool,
  // each place of the picture at the device pixel of the window it lies on.
  PointerDriver Pointer() {
    return {[this](const std::string& text) { return input_.Type(text); },
            [this](Point at) {
              const double scale = frames_.layout().scale;
              return input_.MoveTo(window_, frames_.origin().x + static_cast<int>(at.x * scale),
                                   frames_.origin().y + static_cast<int>(at.y * scale));
            },
            [this] { return input_.Click(); },
            [this] {
              std::string trouble;
              const std::optional<int> slot = SettledSlot(trouble);
              if (!slot) ADD_FAILURE() << trouble;
              return slot.value_or(-1);
            }};
  }

 private:
  XvfbServer server_;
  FrameCatalogue frames_;
  Input input_;
  std::unique_ptr<LaunchedProgram> viewer_;
  WindowId window_ = 0;
  std::string error_;
};

class ScaledScreen : public ::testing::TestWithParam<ScreenCase> {};

// Each scale: the window's size in device pixels, the size it asks the
// window manager to keep, and the picture, exactly as that scale draws it.
TEST_P(ScaledScreen, DrawsTheWindowAtTheDesktopsScale) {
  const ScreenCase& screen = GetParam();
  ScaledWindow viewer(screen);
  ASSERT_EQ(viewer.error(), "");
  const XReply<std::pair<int, int>> size = ClientSize(viewer.server(), viewer.window());
  ASSERT_TRUE(size) << size.error;
  EXPECT_EQ(*size, screen.client);
  const XReply<SizeLimits> limits = GetSizeLimits(viewer.server(), viewer.window());
  ASSERT_TRUE(limits) << limits.error;
  EXPECT_EQ(limits->min, screen.client);
  EXPECT_EQ(limits->max, screen.client);
  std::string trouble;
  EXPECT_TRUE(viewer.SlotOnScreen(false, trouble)) << trouble;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScaledScreen,
    ::testing::Values(ScreenCase{"NoResources", nullptr, 1, {516, 386}},
                      ScreenCase{"NoDpi", "Xft.antialias:\t1\n", 1, {516, 386}},
                      ScreenCase{"Dpi96", "Xft.dpi:\t96\n", 1, {516, 386}},
                      ScreenCase{"DpiNotANumber", "Xft.dpi:\tlarge\n", 1, {516, 386}},
                      ScreenCase{"Dpi120", "Xft.dpi:\t120\n", 1.25, {646, 483}},
                      ScreenCase{"Dpi144", "Xft.antialias:\t1\nXft.dpi:\t144\n", 1.5, {774, 579}},
                      ScreenCase{"Dpi192", "Xft.dpi:\t192\n", 2, {1032, 772}},
                      ScreenCase{"Dpi288", "Xft.dpi:\t288\n", 3, {1548, 1158}}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

class ScaledPointer : public ::testing::TestWithParam<ScreenCase> {};

// The pointer works in picture pixels: a click on the picture's lower
// right and moves from there do at every scale what they do at 1x on the
// same places of the picture. (At 2x, picture pixel (500, 350) is device
// pixel (1004, 704) of the window; read as picture pixels, that would be off
// the picture, the click would not start turning by hand, and the moves
// would step nothing.)
TEST_P(ScaledPointer, AClickAndAMoveActOnTheSamePlaceOfThePicture) {
  ScaledWindow viewer(GetParam());
  ASSERT_EQ(viewer.error(), "");
  std::string trouble;
  // Keys typed while the frames load are undone when the machine starts:
  // it has started once the first frame has gone.
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (viewer.SlotOnScreen(false, trouble).value_or(0) == 0) {
    ASSERT_LT(std::chrono::steady_clock::now(), end) << "the loop did not start; " << trouble;
  }
  TurnByHand(kNearTheLowerRight, viewer.Pointer());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledPointer,
                         ::testing::Values(ScreenCase{"Dpi96", "Xft.dpi:\t96\n", 1, {516, 386}},
                                           ScreenCase{"Dpi192", "Xft.dpi:\t192\n", 2, {1032, 772}}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vva::harness
