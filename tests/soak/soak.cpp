// Soak run against the real window: random keys, pointer moves and single
// clicks for a fixed time under a private Xvfb, watching the resident memory
// every second, then checking the program still steps one frame on "*".
//
//   vva_soak [--seconds N] [--seed S] [--no-memory-check]
//
// The time defaults to SOAK_SECONDS, else 180 s when CI=true, else 60 s.
// Never sends Esc nor a double click: both would end the program.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "frame_catalogue.h"
#include "frame_on_screen.h"
#include "input.h"
#include "proc_readings.h"
#include "start_up.h"
#include "viewer.h"
#include "xvfb_server.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using vva::harness::FrameCatalogue;
using vva::harness::Input;
using vva::harness::WindowId;
using vva::harness::XvfbServer;

// Memory that still grows once start-up is over is a leak; allow the noise
// of allocator pages coming and going, not a trend.
constexpr auto kWarmUp = 20s;
constexpr long kAllowedGrowthKb = 1024;
// SDL counts two presses within about 500 ms as a double click, which quits.
constexpr auto kClickSpacing = 700ms;

// The picture's interior in picture pixels, and the window's size: at 1x,
// where the soak runs, device pixels too.
constexpr int kInteriorLeft = 2, kInteriorTop = 2, kInteriorRight = 513, kInteriorBottom = 385;
constexpr int kWindowWidth = 516, kWindowHeight = 386;

struct Options {
  int seconds = 60;
  unsigned seed = std::random_device{}();
  bool memory_check = true;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  const char* ci = std::getenv("CI");
  if (ci != nullptr && std::string_view(ci) == "true") options.seconds = 180;
  if (const char* env = std::getenv("SOAK_SECONDS")) options.seconds = std::atoi(env);
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--seconds" && i + 1 < argc) {
      options.seconds = std::atoi(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--no-memory-check") {
      options.memory_check = false;
    } else {
      return std::nullopt;
    }
  }
  // The memory check needs samples well past the warm-up.
  if (options.seconds < 30) return std::nullopt;
  return options;
}

struct Sample {
  double seconds;
  long rss_kb;
};

class Soak {
 public:
  Soak(unsigned seed, Input& input, WindowId window)
      : random_(seed), input_(input), window_(window) {}

  // One random action, then a short random pause.
  void Act() {
    switch (Pick(0, 9)) {
      case 0:
      case 1:
      case 2:
        TypeCaptionKey();
        break;
      case 3:
        TypeOtherKey();
        break;
      case 4:
      case 5:
        MoveInsidePicture();
        break;
      case 6:
        MoveOutsidePicture();
        break;
      case 7:
      case 8:
        ClickIfSpaced();
        break;
      default:
        std::this_thread::sleep_for(std::chrono::milliseconds(Pick(50, 400)));
        break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(Pick(5, 60)));
  }

  void NoteModeTime(double dt) { (turning_by_hand_ ? by_hand_seconds_ : speed_seconds_) += dt; }

  void Report() const {
    std::printf("soak: %d caption keys, %d other keys, %d moves, %d clicks (%d on the picture)\n",
                caption_keys_, other_keys_, moves_, clicks_, picture_clicks_);
    std::printf("soak: %.0f s in speed mode, %.0f s turning by hand\n", speed_seconds_,
                by_hand_seconds_);
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

  void TypeCaptionKey() {
    static constexpr std::string_view kKeys = "-+*/,. ";
    input_.Type(std::string(1, kKeys[static_cast<std::size_t>(Pick(0, kKeys.size() - 1))]));
    ++caption_keys_;
  }

  void TypeOtherKey() {
    static constexpr std::string_view kChars = "abcdefghijklmnopqrstuvwxyzQWERTY0123456789";
    static const std::vector<std::string> kNamed = {"Return", "Left", "Right",    "Up",
                                                    "Down",   "Tab",  "BackSpace"};
    if (Pick(0, 1) == 0) {
      input_.Type(std::string(1, kChars[static_cast<std::size_t>(Pick(0, kChars.size() - 1))]));
    } else {
      input_.Key(kNamed[static_cast<std::size_t>(Pick(0, static_cast<int>(kNamed.size()) - 1))]);
    }
    ++other_keys_;
  }

  void MoveInsidePicture() {
    // Now and then the fast corner, where the pause is nearly nothing.
    if (Pick(0, 7) == 0) {
      MoveTo(kInteriorLeft, kInteriorTop);
    } else {
      MoveTo(Pick(kInteriorLeft, kInteriorRight), Pick(kInteriorTop, kInteriorBottom));
    }
  }

  void MoveOutsidePicture() {
    switch (Pick(0, 2)) {
      case 0:  // the sunken edge: in the window, off the picture
        MoveTo(Pick(0, 1) == 0 ? Pick(0, 1) : Pick(kInteriorRight + 1, kWindowWidth - 1),
               Pick(0, kWindowHeight - 1));
        break;
      case 1:
        MoveTo(Pick(kWindowWidth + 10, 1200), Pick(0, 1000));
        break;
      default:
        MoveTo(Pick(0, 1200), Pick(kWindowHeight + 10, 1000));
        break;
    }
  }

  void MoveTo(int x, int y) {
    input_.MoveTo(window_, x, y);
    pointer_x_ = x;
    pointer_y_ = y;
    ++moves_;
  }

  void ClickIfSpaced() {
    const auto now = Clock::now();
    if (now - last_click_ < kClickSpacing) return;
    input_.Click();
    last_click_ = Clock::now();
    ++clicks_;
    if (pointer_x_ >= kInteriorLeft && pointer_x_ <= kInteriorRight && pointer_y_ >= kInteriorTop &&
        pointer_y_ <= kInteriorBottom) {
      ++picture_clicks_;
      turning_by_hand_ = !turning_by_hand_;
    }
  }

  std::mt19937 random_;
  Input& input_;
  WindowId window_;
  int pointer_x_ = -1, pointer_y_ = -1;
  bool turning_by_hand_ = false;
  Clock::time_point last_click_ = Clock::now() - 1h;
  int caption_keys_ = 0, other_keys_ = 0, moves_ = 0, clicks_ = 0, picture_clicks_ = 0;
  double speed_seconds_ = 0, by_hand_seconds_ = 0;
};

bool FinalStepCheck(XvfbServer& server, Input& input, WindowId window) {
  const FrameCatalogue catalogue;
  // A pointer moving over the picture while turning by hand would step too.
  input.ParkPointer();
  input.Focus(window);
  std::this_thread::sleep_for(300ms);
  int slots[2] = {-1, -1};
  for (int& slot : slots) {
    input.Type("*");
    // Time for the key to arrive after the pause it waits for.
    std::this_thread::sleep_for(150ms);
    const auto reading = vva::harness::SettleOnFrame(server, window, catalogue, 150ms);
    if (!reading.slot) std::fprintf(stderr, "soak: final check: %s\n", reading.trouble.c_str());
    slot = reading.slot.value_or(-1);
  }
  const int expected = slots[0] < 0 ? -1 : vva::harness::Around(slots[0], 1);
  std::printf("soak: final check: '*' stopped on slot %d, '*' again showed slot %d (expected %d)\n",
              slots[0], slots[1], expected);
  return slots[0] >= 0 && slots[1] == expected;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: vva_soak [--seconds N (30 or more)] [--seed S] [--no-memory-check]\n");
    return 2;
  }
  std::printf("soak: %d s, seed %u\n", options->seconds, options->seed);
  std::fflush(stdout);

  XvfbServer server;
  if (!server.ok()) {
    std::fprintf(stderr, "soak: Xvfb did not start\n");
    return 1;
  }
  // Parked pointer: the run begins at the start speed.
  vva::harness::Started started = vva::harness::StartUp(server, {vva::harness::ViewerCommand()});
  if (started.window == 0) {
    std::fprintf(stderr, "soak: %s\n", started.error.c_str());
    return 1;
  }
  vva::harness::LaunchedProgram& viewer = *started.program;
  const WindowId window = started.window;
  Input input(server.name());

  Soak soak(options->seed, input, window);
  std::vector<Sample> samples;
  const auto start = Clock::now();
  const auto end = start + std::chrono::seconds(options->seconds);
  auto next_sample = start;
  auto last = start;
  bool failed = false;
  while (Clock::now() < end) {
    const auto now = Clock::now();
    soak.NoteModeTime(std::chrono::duration<double>(now - last).count());
    last = now;
    if (now >= next_sample) {
      const auto rss = vva::harness::ResidentKb(viewer.pid());
      if (!rss || !viewer.Running()) {
        std::fprintf(stderr, "soak: the program ended after %.1f s; stderr: %s\n",
                     std::chrono::duration<double>(now - start).count(), viewer.Stderr().c_str());
        failed = true;
        break;
      }
      samples.push_back({std::chrono::duration<double>(now - start).count(), *rss});
      next_sample += 1s;
    }
    soak.Act();
  }
  soak.Report();
  if (failed) return 1;

  // Memory: the value once warmed up against everything after it.
  const auto warm = std::find_if(samples.begin(), samples.end(), [](const Sample& s) {
    return s.seconds >= std::chrono::duration<double>(kWarmUp).count();
  });
  bool memory_ok = true;
  if (warm == samples.end()) {
    std::fprintf(stderr, "soak: no memory samples after the warm-up\n");
    memory_ok = false;
  } else {
    const auto peak = std::max_element(
        warm, samples.end(), [](const Sample& x, const Sample& y) { return x.rss_kb < y.rss_kb; });
    const auto low =
        std::min_element(samples.begin(), samples.end(),
                         [](const Sample& x, const Sample& y) { return x.rss_kb < y.rss_kb; });
    const long growth = peak->rss_kb - warm->rss_kb;
    std::printf(
        "soak: RSS %zu samples: first %ld kB, lowest %ld kB, at %.0f s %ld kB, highest after it "
        "%ld kB (at %.0f s), last %ld kB; growth after warm-up %ld kB (limit %ld)\n",
        samples.size(), samples.front().rss_kb, low->rss_kb, warm->seconds, warm->rss_kb,
        peak->rss_kb, peak->seconds, samples.back().rss_kb, growth, kAllowedGrowthKb);
    memory_ok = growth < kAllowedGrowthKb;
    if (!memory_ok && options->memory_check) std::fprintf(stderr, "soak: memory keeps growing\n");
  }

  if (!viewer.Running()) {
    std::fprintf(stderr, "soak: the program ended; stderr: %s\n", viewer.Stderr().c_str());
    return 1;
  }
  const bool steps = FinalStepCheck(server, input, window);
  const bool alive = viewer.Running();
  std::printf("soak: still running at the end: %s\n", alive ? "yes" : "no");
  const bool ok = steps && alive && (memory_ok || !options->memory_check);
  std::printf("soak: %s\n", ok ? "PASSED" : "FAILED");
  return ok ? 0 : 1;
}
