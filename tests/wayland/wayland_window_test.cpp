// The viewer as a native Wayland client: a private headless sway with no
// XWayland and no X display in the viewer's environment, so a window shows
// only if the program speaks Wayland itself. The keys, the pointer and the
// ways out must do what they do on X (tests/window), and at the output's
// scale 2 the picture must be the 2x frames, pixel for pixel.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "capture.h"
#include "frame_catalogue.h"
#include "frame_on_screen.h"
#include "launched_program.h"
#include "pointer_cases.h"
#include "slot_watch.h"
#include "sway_session.h"
#include "viewer.h"

namespace vva::harness {
namespace {

using namespace std::chrono_literals;

constexpr const char* kAppId = "dornavel-vva";

const FrameCatalogue& CatalogueAt(int scale) {
  static std::map<int, FrameCatalogue> catalogues;
  auto found = catalogues.find(scale);
  if (found == catalogues.end()) {
    found = catalogues.emplace(scale, FrameCatalogue(PictureLayout::At(scale))).first;
  }
  return found->second;
}

// A fresh sway and viewer per test, the viewer started once the session's
// keyboard and pointer exist (the pointer parked off the window-to-be) and
// found in sway's tree by its process.
class SwayViewerBase : public ::testing::Test {
 protected:
  void Start(int scale) {
    session = std::make_unique<SwaySession>(SwaySession::Options{1280, 1024, scale});
    ASSERT_TRUE(session->ok()) << session->error();
    viewer = session->Launch(ViewerCommand());
    const XReply<SwayWindow> found = session->FindWindow(*viewer, 5s);
    ASSERT_TRUE(found) << found.error << "; stderr: " << viewer->Stderr();
    window = *found;
    // A Wayland window shows once it has a picture, and from then on it is
    // always one of the frames. Input that comes while the frames load is
    // undone when the loop starts, so the tests begin once it plays.
    const auto end = std::chrono::steady_clock::now() + 5s;
    for (;;) {
      const SlotReading reading = ReadSlot(Capturer(), Catalogue());
      ASSERT_TRUE(reading.slot) << "the window shows no frame: " << reading.trouble;
      if (*reading.slot != 0) break;
      ASSERT_TRUE(std::chrono::steady_clock::now() < end) << "the loop did not start";
      std::this_thread::sleep_for(10ms);
    }
  }

  const FrameCatalogue& Catalogue() const { return CatalogueAt(session->scale()); }

  // Captures of the window's client area, in its device pixels; the
  // compositor is asked in logical pixels.
  ClientCapture Capturer() const {
    return [this](const Area& area) -> XReply<Capture> {
      const int s = session->scale();
      if (area.x % s != 0 || area.y % s != 0 || area.width % s != 0 || area.height % s != 0) {
        return {std::nullopt, "the area is not whole logical pixels"};
      }
      return session->CaptureArea({window.surface.x + area.x / s, window.surface.y + area.y / s,
                                   area.width / s, area.height / s});
    };
  }

  // The pointer to (x, y) of the picture, in picture pixels: the same
  // number of the output's logical pixels at every scale.
  bool PointAt(int x, int y) {
    const int edge = Catalogue().layout().edge / session->scale();
    return session->MoveTo(window.surface.x + edge + x, window.surface.y + edge + y);
  }

  // The keys and pointer of the cases in pointer_cases.h, through the
  // session's keyboard and virtual pointer.
  PointerDriver Pointer() {
    return {[this](const std::string& text) { return session->Type(text); },
            [this](Point at) { return PointAt(at.x, at.y); }, [this] { return session->Click(); },
            [this] { return SettledSlot(); }};
  }

  int Slot() {
    const SlotReading reading = ReadSlot(Capturer(), Catalogue());
    if (!reading.slot) ADD_FAILURE() << reading.trouble;
    return reading.slot.value_or(-1);
  }

  int SettledSlot() {
    const SlotReading reading = SettleOnFrame(Capturer(), Catalogue(), 350ms);
    if (!reading.slot) ADD_FAILURE() << reading.trouble;
    return reading.slot.value_or(-1);
  }

  using Seen = SeenSlot;

  // Distinct slots seen, in order, while sampling for `duration`.
  std::vector<Seen> WatchSlots(std::chrono::milliseconds duration) {
    return harness::WatchSlots([this] { return Slot(); }, duration, 10ms);
  }

 public:
  std::unique_ptr<SwaySession> session;
  std::unique_ptr<LaunchedProgram> viewer;
  SwayWindow window;
};

class SwayViewer : public SwayViewerBase {
 protected:
  void SetUp() override { Start(1); }
};

TEST_F(SwayViewer, IsANativeClientWithItsAppIdCaptionAndFixedSizeAndSaysNothing) {
  EXPECT_EQ(window.app_id, kAppId);
  EXPECT_EQ(window.title, kViewerCaption);
  EXPECT_EQ(window.surface.width, 516);
  EXPECT_EQ(window.surface.height, 386);
  // Sway floats a window that asks for one size only, and gives it a slot
  // of exactly that size.
  EXPECT_TRUE(window.floating);
  EXPECT_EQ(window.slot.width, 516);
  EXPECT_EQ(window.slot.height, 386);
  std::this_thread::sleep_for(1s);
  EXPECT_TRUE(viewer->Running());
  EXPECT_EQ(viewer->Stderr(), "");
}

TEST_F(SwayViewer, PlaysTheLargeLiftCycleInOrderAfterStart) {
  const std::vector<Seen> seen = WatchSlots(2000ms);
  ASSERT_GE(seen.size(), 12u) << "about ten frames a second; saw " << Slots(seen);
  for (const Seen& s : seen) {
    EXPECT_GE(s.slot, 18) << Slots(seen);
    EXPECT_LE(s.slot, 35) << Slots(seen);
  }
  ExpectSteps(seen, 1);
}

// One key after another on a machine stopped by `*`, each compared with the
// slot before it: how far round the cycle (or into the next lift set) it
// moves. Typed characters and the keypad's keys alike.
struct KeyStep {
  const char* what;
  std::string text;    // typed as it is, or
  std::string keysym;  // one key by its name
  int positions;       // cam positions moved round the cycle
  int lift_sets;       // lift sets moved on
};

TEST_F(SwayViewer, KeysStepAndChangeTheLiftSetAsOnX) {
  const std::vector<KeyStep> steps = {
      {"* steps forwards", "*", "", 1, 0},
      {"/ steps back", "/", "", -1, 0},
      {". steps forwards", ".", "", 1, 0},
      {"space: the next lift set", " ", "", 0, 1},
      {"the keypad's *", "", "KP_Multiply", 1, 0},
      {"the keypad's /", "", "KP_Divide", -1, 0},
      {"the keypad's decimal key", "", "KP_Decimal", 1, 0},
      {"space twice more: round to the first set", "  ", "", 0, 2},
  };
  ASSERT_TRUE(session->Type("*"));  // stops the run
  int before = SettledSlot();
  ASSERT_GE(before, 18);
  ASSERT_LE(before, 35);
  for (const KeyStep& step : steps) {
    ASSERT_TRUE(step.keysym.empty() ? session->Type(step.text) : session->Key(step.keysym))
        << step.what;
    std::this_thread::sleep_for(kPassTime);
    const int after = SettledSlot();
    EXPECT_EQ(after, (Around(before, step.positions) + 18 * step.lift_sets) % 54) << step.what;
    before = after;
  }
}

TEST_F(SwayViewer, MinusRunsBackwardsAndPlusForwardsAgain) {
  struct Run {
    std::string text;
    std::string keysym;
    int step;
  };
  for (const Run& run : {Run{"-", "", -1}, Run{"+", "", 1}, Run{"", "KP_Subtract", -1},
                         Run{"", "KP_Add", 1}, Run{"-", "", -1}, Run{",", "", 1}}) {
    const std::string what = run.keysym.empty() ? "'" + run.text + "'" : run.keysym;
    ASSERT_TRUE(run.keysym.empty() ? session->Type(run.text) : session->Key(run.keysym)) << what;
    std::this_thread::sleep_for(kPassTime);
    const std::vector<Seen> seen = WatchSlots(800ms);
    ASSERT_GE(seen.size(), 5u) << what << ": " << Slots(seen);
    ExpectSteps(seen, run.step);
  }
}

// The pointer over the picture sets the pause, in pointer units that stay
// below 16,000 passes (1.6 ms) even at the bottom-right corner: anywhere on
// the picture the machine runs faster than the screen shows, and each look
// sees it moved on by more than one position. On the sunken edge the
// pointer is not on the picture and the start speed stays.
TEST_F(SwayViewer, ThePointerOnThePictureButNotOnItsEdgeSetsTheSpeed) {
  ASSERT_TRUE(session->MoveTo(window.surface.x, window.surface.y + 190));
  std::this_thread::sleep_for(kPassTime);
  const std::vector<Seen> on_edge = WatchSlots(1000ms);
  ASSERT_GE(on_edge.size(), 6u) << Slots(on_edge);
  ExpectSteps(on_edge, 1);

  ASSERT_TRUE(PointAt(500, 370));
  std::this_thread::sleep_for(kPassTime);
  const std::vector<Seen> on_picture = WatchSlots(1000ms);
  ASSERT_GE(on_picture.size(), 8u) << Slots(on_picture);
  int jumps = 0;
  for (std::size_t i = 1; i < on_picture.size(); ++i) {
    jumps += on_picture[i].slot != Around(on_picture[i - 1].slot, 1) ? 1 : 0;
  }
  EXPECT_GE(jumps, static_cast<int>(on_picture.size()) / 2) << Slots(on_picture);
}

TEST_F(SwayViewer, ClickThenPointerDownStepsForwardUpStepsBackAndSecondClickResumes) {
  TurnByHand(kStepsAndResumes, Pointer());
}

// Every way out ends the program with status 0, and none says anything.
struct WayOut {
  const char* name;
  bool (*act)(SwayViewerBase& test);
};

// gtest names a failing case by this rather than by its bytes.
void PrintTo(const WayOut& way, std::ostream* out) {
  *out << way.name;
}

class SwayViewerEnds : public SwayViewerBase, public ::testing::WithParamInterface<WayOut> {
 protected:
  void SetUp() override { Start(1); }
};

TEST_P(SwayViewerEnds, WithStatusZero) {
  std::this_thread::sleep_for(kPassTime);
  ASSERT_TRUE(GetParam().act(*this));
  EXPECT_EQ(viewer->WaitForExit(5s), std::optional<int>(0));
  EXPECT_EQ(viewer->Stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, SwayViewerEnds,
    ::testing::Values(WayOut{"Esc",
                             [](SwayViewerBase& test) { return test.session->Key("Escape"); }},
                      // What sway's own close binding does: the focused window is asked
                      // to close.
                      WayOut{"CloseRequest",
                             [](SwayViewerBase& test) {
                               const XReply<SwayWindow> now =
                                   test.session->WindowOf(test.viewer->pid());
                               EXPECT_TRUE(now && now->focused) << now.error;
                               return static_cast<bool>(test.session->Message({"kill"}));
                             }},
                      WayOut{"DoubleClick",
                             [](SwayViewerBase& test) {
                               const SwayWindow& w = test.window;
                               return test.session->MoveTo(w.surface.x + 300, w.surface.y + 200) &&
                                      test.session->DoubleClick();
                             }}),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

// At output scale 2 the window keeps its size of 516 x 386 picture pixels,
// holds twice the device pixels each way, and shows the 2x frames as they
// are; the pointer still works in picture pixels.
class SwayViewerAtScale2 : public SwayViewerBase {
 protected:
  void SetUp() override { Start(2); }
};

TEST_F(SwayViewerAtScale2, ShowsThe2xFramesPixelForPixelAndTurnsByHandAlike) {
  EXPECT_EQ(window.surface.width, 516);
  EXPECT_EQ(window.surface.height, 386);
  const XReply<Capture> whole = Capturer()({0, 0, 1032, 772});
  ASSERT_TRUE(whole) << whole.error;
  EXPECT_TRUE(Catalogue().ExactSlot(*whole, Catalogue().origin()))
      << "nearest: slot " << Catalogue().Identify(*whole, Catalogue().origin()).slot << ", "
      << Catalogue().Identify(*whole, Catalogue().origin()).mean_difference << " off";

  TurnByHand(kNearTheLowerRight, Pointer());
  EXPECT_EQ(viewer->Stderr(), "");
}

}  // namespace
}  // namespace vva::harness
