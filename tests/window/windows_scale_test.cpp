// The Windows program at its monitor's scale, under Wine: the DPI of the
// tests' Wine prefix (LogPixels) is set before each start, and a change of
// DPI while the program runs is sent to its window as Windows sends it.
// Run by scripts/check-windows, which names the .exe (VVA_VIEWER), Wine
// (VVA_VIEWER_EMULATOR) and the message's sender (VVA_SEND_DPI_CHANGE).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>

#include "capture.h"
#include "frame_catalogue.h"
#include "input.h"
#include "launched_program.h"
#include "pointer_cases.h"
#include "start_up.h"
#include "viewer.h"
#include "window_queries.h"
#include "wine_prefix.h"
#include "xvfb_server.h"

namespace vva::harness {
namespace {

using namespace std::chrono_literals;

// How the window is drawn at a DPI: its client area, and the mean
// difference per channel allowed between the picture and the frame as the
// harness makes it at that scale (0 where the window shows the frames as
// drawn).
struct ScaleCase {
  int dpi;
  int client_width;
  int client_height;
  double mean_tolerance;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
  *out << c.dpi << " dpi";
}

constexpr ScaleCase k96{96, 516, 386, 0};
constexpr ScaleCase k144{144, 774, 579, 0.5};
constexpr ScaleCase k192{192, 1032, 772, 0};

// The frames as each DPI shows them, made once.
const FrameCatalogue& FramesAt(const ScaleCase& scale) {
  static const FrameCatalogue kSingle(PictureLayout::At(1));
  static const FrameCatalogue kOneAndAHalf(PictureLayout::At(1.5));
  static const FrameCatalogue kTwice(PictureLayout::At(2));
  if (scale.dpi == k144.dpi) return kOneAndAHalf;
  if (scale.dpi == k192.dpi) return kTwice;
  return kSingle;
}

class WindowsProgramAtScale : public ::testing::Test {
 protected:
  // Starts the viewer on a prefix at `dpi` and waits for its loop to play.
  void Start(int dpi) {
    ASSERT_TRUE(ViewerUnderEmulator()) << "run from scripts/check-windows: the .exe under Wine";
    ASSERT_TRUE(server.ok()) << "Xvfb did not start";
    const std::string set = SetPrefixDpi(dpi, server.name());
    ASSERT_EQ(set, "") << "cannot set the prefix's DPI";
    Started started = StartUp(server, {ViewerCommand()});
    viewer = std::move(started.program);
    window = started.window;
    ASSERT_NE(window, 0u) << started.error;
  }

  // Waits until the window has the client size of `scale` and shows a
  // frame as `scale` draws it; past the first frame only when `playing`
  // (input typed while the frames load is undone when the loop starts).
  FrameCatalogue::Match AwaitFrameAt(const ScaleCase& scale, bool playing = false) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    std::string last = "nothing seen";
    for (;;) {
      const XReply<std::pair<int, int>> size = ClientSize(server, window);
      if (size && *size == std::pair{scale.client_width, scale.client_height}) {
        const XReply<Capture> capture = CaptureWindow(server, window);
        if (capture) {
          const FrameCatalogue& frames = FramesAt(scale);
          const FrameCatalogue::Match match = frames.Identify(*capture, frames.origin());
          if (match.slot >= (playing ? 1 : 0) && match.mean_difference <= scale.mean_tolerance) {
            return match;
          }
          last = "slot " + std::to_string(match.slot) + ", mean difference " +
                 std::to_string(match.mean_difference);
        } else {
          last = "capture failed: " + capture.error;
        }
      } else if (size) {
        last = "client " + std::to_string(size->first) + "x" + std::to_string(size->second);
      }
      if (std::chrono::steady_clock::now() > end) {
        ADD_FAILURE() << "no frame at " << scale.dpi << " dpi; last: " << last;
        return {-1, -1};
      }
      std::this_thread::sleep_for(50ms);
    }
  }

  // The slot shown once the picture has held still, at `scale`'s size.
  int SettledSlot(const ScaleCase& scale) {
    std::optional<int> before;
    for (int reading = 0; reading < 20; ++reading) {
      const FrameCatalogue::Match match = AwaitFrameAt(scale);
      if (match.slot < 0) return -1;
      if (before == match.slot) return match.slot;
      before = match.slot;
      std::this_thread::sleep_for(350ms);
    }
    ADD_FAILURE() << "the picture did not hold still";
    return -1;
  }

  // The keys and pointer of the cases in pointer_cases.h at `scale`,
  // through xdotool, each place of the picture at the device pixel of the
  // window it lies on.
  PointerDriver PointerAt(const ScaleCase& scale) {
    return {[this](const std::string& text) { return input.Type(text); },
            [this, scale](Point at) {
              const FrameCatalogue& frames = FramesAt(scale);
              const double factor = frames.layout().scale;
              return input.MoveTo(window, frames.origin().x + static_cast<int>(at.x * factor),
                                  frames.origin().y + static_cast<int>(at.y * factor));
            },
            [this] { return input.Click(); }, [this, scale] { return SettledSlot(scale); }};
  }

  // Sends the window a change of its DPI, as Windows does on a move to a
  // monitor of another scale.
  void SendDpiChange(int dpi) {
    const char* sender = std::getenv("VVA_SEND_DPI_CHANGE");
    ASSERT_NE(sender, nullptr) << "VVA_SEND_DPI_CHANGE names send-dpi-change.exe";
    EXPECT_EQ(RunUnderEmulator({sender, std::to_string(dpi)}, server.name()), "");
  }

 public:
  XvfbServer server;
  Input input{server.name()};
  std::unique_ptr<LaunchedProgram> viewer;
  WindowId window = 0;
};

class WindowsProgramAtDpi : public WindowsProgramAtScale,
                            public ::testing::WithParamInterface<ScaleCase> {};

// The client area in device pixels, and the picture in it: the 1x frame
// at 100 %, the 2x frame pixel for pixel at 200 %, the 2x frame resampled
// in between.
TEST_P(WindowsProgramAtDpi, SizesItsWindowAndShowsTheFramesAtThatScale) {
  const ScaleCase& scale = GetParam();
  Start(scale.dpi);
  if (HasFatalFailure()) return;
  const FrameCatalogue::Match match = AwaitFrameAt(scale, true);
  EXPECT_GE(match.slot, 1);
  EXPECT_LE(match.mean_difference, scale.mean_tolerance);
}

INSTANTIATE_TEST_SUITE_P(Prefix, WindowsProgramAtDpi, ::testing::Values(k96, k144, k192),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                           return std::to_string(info.param.dpi) + "dpi";
                         });

// At 200 % a click near the picture's lower right, in device pixels, lands
// on the picture (at its picture pixel 500, 350) and starts turning by
// hand, as it does at 1x: taken as picture pixels it would be off the
// picture and do nothing.
TEST_F(WindowsProgramAtScale, At192DpiAClickOnTheLowerRightStepsAsOnItsPicturePoint) {
  Start(192);
  if (HasFatalFailure()) return;
  ASSERT_GE(AwaitFrameAt(k192, true).slot, 1);
  TurnByHand(kNearTheLowerRight, PointerAt(k192));
}

// Dragged to a monitor at 200 % and back, the window is laid out again at
// each scale while it runs, and the machine keeps its position.
TEST_F(WindowsProgramAtScale, FollowsAChangeOfDpiWithoutARestart) {
  Start(96);
  if (HasFatalFailure()) return;
  ASSERT_GE(AwaitFrameAt(k96, true).slot, 1);
  input.Type("*");
  const int stopped = SettledSlot(k96);
  ASSERT_GE(stopped, 0);

  SendDpiChange(192);
  EXPECT_EQ(SettledSlot(k192), stopped);
  SendDpiChange(96);
  EXPECT_EQ(SettledSlot(k96), stopped);
  EXPECT_TRUE(viewer->Running());
}

}  // namespace
}  // namespace vva::harness
