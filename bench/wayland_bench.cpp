// The viewer measured from outside as a native Wayland client, under a
// private headless sway (no XWayland) at an output scale of 1 or 2: the
// same figures as vva_window_bench takes under Xvfb, with sway in the X
// server's place. Prints one table.
//
//   vva_wayland_bench [--scale 1|2] [--seconds S] [--runs R]
//
// S: length of the CPU measurement at 10 frames/s (default 20; the one at
// the fastest pointer speed takes S/2, at least 5). R: start-ups timed
// (default 10).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_options.h"
#include "capture.h"
#include "figures.h"
#include "frame_catalogue.h"
#include "launched_program.h"
#include "proc_readings.h"
#include "sway_session.h"
#include "viewer.h"

namespace {

using namespace std::chrono_literals;
namespace harness = vva::harness;
using harness::Area;
using harness::Capture;
using harness::SwaySession;
using harness::SwayWindow;
using harness::XReply;
using vva::bench::Clock;
using vva::bench::Format;
using vva::bench::Percentile;
using vva::bench::Seconds;

struct Result {
  std::vector<double> first_frame_ms;
  std::vector<double> look_ms;  // each look while waiting: a tree query and a capture
  double cpu_program = NAN, cpu_sway = NAN;
  double cpu_fast_program = NAN, cpu_fast_sway = NAN;
  double peak_rss_mb = NAN;
};

// A viewer started on the session, and where its window is once it shows
// a frame.
struct Showing {
  std::unique_ptr<harness::LaunchedProgram> viewer;
  SwayWindow window;
  bool ok = false;
  std::string error;
};

class Measurer {
 public:
  Measurer(int scale, int seconds, int runs)
      : scale_(scale), catalogue_(vva::PictureLayout::At(scale)), seconds_(seconds), runs_(runs) {}

  // Start-ups, one after another on one session, each viewer ended before
  // the next starts; a first one, untimed, brings the new compositor and
  // the program's files to the state every later one finds.
  void TimeStarts(Result& result) const {
    const SwaySession session = NewSession();
    if (!Usable(session)) return;
    for (int run = -1; run < runs_; ++run) {
      Result warm_up;
      const Showing showing = StartShowing(session, run < 0 ? warm_up : result);
      if (!showing.ok) return;
    }
  }

  // The rest, on a session of its own, with the viewer started once more.
  void Measure(Result& result) const {
    SwaySession session = NewSession();
    if (!Usable(session)) return;
    Result untimed;
    const Showing showing = StartShowing(session, untimed);
    if (!showing.ok) return;
    const int pid = showing.viewer->pid();
    std::this_thread::sleep_for(1s);

    // The pointer is parked at the output's corner, off the window; no
    // captures while CPU is counted.
    vva::bench::MeasureCpu(pid, session.pid(), seconds_, result.cpu_program, result.cpu_sway);
    // Interior pixel (0, 0): the shortest pause the pointer can ask for.
    const Area picture = PictureArea(showing.window);
    if (session.MoveTo(picture.x, picture.y)) {
      std::this_thread::sleep_for(1s);
      vva::bench::MeasureCpu(pid, session.pid(), std::max(seconds_ / 2, 5), result.cpu_fast_program,
                             result.cpu_fast_sway);
    } else {
      std::fprintf(stderr, "bench: the pointer did not move\n");
    }
    if (const auto hwm = harness::PeakResidentKb(pid)) {
      result.peak_rss_mb = static_cast<double>(*hwm) / 1024.0;
    }
  }

 private:
  SwaySession NewSession() const { return SwaySession(SwaySession::Options{1280, 1024, scale_}); }

  static bool Usable(const SwaySession& session) {
    if (!session.ok())
      std::fprintf(stderr, "bench: sway did not start: %s\n", session.error().c_str());
    return session.ok();
  }

  // The picture in the output's logical pixels, inside the sunken edge.
  Area PictureArea(const SwayWindow& window) const {
    const int edge = catalogue_.layout().edge / scale_;
    const vva::FrameSize& frame = catalogue_.layout().frame;
    return {window.surface.x + edge, window.surface.y + edge, frame.width / scale_,
            frame.height / scale_};
  }

  // Starts the viewer and waits for its first frame on the output, timed
  // into `result` from just before the fork. Each look asks sway where the
  // window is (a new window is placed twice) and captures the 48 x 48
  // logical pixels round the cam's hub, which differ in every frame; once
  // they are a frame's pixels, a capture of the whole picture confirms it.
  // The time is the end of the hub's capture.
  Showing StartShowing(const SwaySession& session, Result& result) const {
    constexpr int kHubX = 324, kHubY = 134, kHalf = 24;  // frame pixels at 1x
    Showing showing;
    const auto launched = Clock::now();
    showing.viewer = session.Launch(harness::ViewerCommand());
    const auto give_up = launched + 15s;
    while (Clock::now() < give_up) {
      const auto look = Clock::now();
      const XReply<SwayWindow> window = session.WindowOf(showing.viewer->pid());
      if (!window || window->surface.width == 0) {
        if (!showing.viewer->Running()) break;
        std::this_thread::sleep_for(1ms);
        continue;
      }
      const Area picture = PictureArea(*window);
      const Area hub{picture.x + kHubX - kHalf, picture.y + kHubY - kHalf, 2 * kHalf, 2 * kHalf};
      const XReply<Capture> square = session.CaptureArea(hub);
      const auto seen = Clock::now();
      result.look_ms.push_back(Seconds(seen - look) * 1000.0);
      const Area hub_in_frame{(kHubX - kHalf) * scale_, (kHubY - kHalf) * scale_,
                              2 * kHalf * scale_, 2 * kHalf * scale_};
      if (!square || !catalogue_.ExactSlotIn(*square, hub_in_frame)) continue;
      const XReply<Capture> whole = session.CaptureArea(picture);
      if (!whole || !catalogue_.ExactSlot(*whole, {0, 0})) continue;
      result.first_frame_ms.push_back(Seconds(seen - launched) * 1000.0);
      showing.window = *window;
      showing.ok = true;
      return showing;
    }
    std::fprintf(stderr, "bench: the viewer showed no frame within 15 s; stderr: %s\n",
                 showing.viewer->Stderr().c_str());
    return showing;
  }

  int scale_;
  harness::FrameCatalogue catalogue_;
  int seconds_;
  int runs_;
};

void PrintReport(const Result& r, int scale, int seconds, int runs) {
  const auto first_frame = [&r](double p) { return Percentile(r.first_frame_ms, p); };
  const double slowest = r.first_frame_ms.empty()
                             ? NAN
                             : *std::max_element(r.first_frame_ms.begin(), r.first_frame_ms.end());
  struct Row {
    const char* label;
    double value;
    const char* format;
  };
  const Row rows[] = {
      {"first frame on screen, median of runs (ms)", first_frame(0.5), "%.1f"},
      {"first frame on screen, fastest run (ms)", first_frame(0.0), "%.1f"},
      {"first frame on screen, slowest run (ms)", slowest, "%.1f"},
      {"one look while waiting: tree query + hub capture, median (ms)", Percentile(r.look_ms, 0.5),
       "%.1f"},
      {"CPU s/s at 10 frames/s: program", r.cpu_program, "%.4f"},
      {"CPU s/s at 10 frames/s: sway", r.cpu_sway, "%.4f"},
      {"CPU s/s at 10 frames/s: together", r.cpu_program + r.cpu_sway, "%.4f"},
      {"CPU s/s at fastest pointer speed: program", r.cpu_fast_program, "%.4f"},
      {"CPU s/s at fastest pointer speed: sway", r.cpu_fast_sway, "%.4f"},
      {"CPU s/s at fastest pointer speed: together", r.cpu_fast_program + r.cpu_fast_sway, "%.4f"},
      {"peak resident memory, VmHWM (MB)", r.peak_rss_mb, "%.1f"},
  };
  std::printf("\n| measure | dornavel-vva, Wayland, headless sway at scale %d |\n|---|---|\n",
              scale);
  for (const Row& row : rows) {
    std::printf("| %s | %s |\n", row.label, Format(row.value, row.format).c_str());
  }
  const double tick = 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  std::printf(
      "\nMethods: %zu of %d start-ups timed from just before the fork to the end of the first "
      "grim capture of the 48 x 48 logical pixels round the cam's hub that shows a frame's "
      "pixels there, confirmed at once by a capture of the whole picture showing one of the 54 "
      "frames pixel for pixel. Each look is a swaymsg tree query and a grim capture, each a "
      "process of its own (median look above), so a start-up reads late by up to one look: "
      "coarse to that much, not to the millisecond as under Xvfb.\n",
      r.first_frame_ms.size(), runs);
  std::printf(
      "CPU is utime+stime from /proc/PID/stat of the viewer and of sway over %d s at 10 "
      "frames/s with the pointer parked at the output's corner, off the window, and over %d s "
      "with it on the picture's interior pixel (0,0), the fastest speed; no captures while "
      "counting (clock ticks of %.0f ms, so about ±%.4f s/s). Sway renders with pixman on a "
      "headless 1280 x 1024 output at scale %d, which holds the picture in %d x %d pixels.\n",
      seconds, std::max(seconds / 2, 5), 1000.0 * tick, tick / seconds, scale, 512 * scale,
      384 * scale);
}

}  // namespace

int main(int argc, char** argv) {
  vva::bench::CommonOptions options;
  int scale = 1;
  if (!vva::bench::ParseOptions(argc, argv, options, {vva::bench::Number("--scale", scale, 0)}) ||
      (scale != 1 && scale != 2)) {
    std::fprintf(stderr, "usage: vva_wayland_bench [--scale 1|2] [--seconds S] [--runs R]\n");
    return 2;
  }
  const int seconds = options.seconds, runs = options.runs;
  Measurer measurer(scale, seconds, runs);
  Result result;
  std::fprintf(stderr, "bench: timing start-ups under sway at scale %d ...\n", scale);
  measurer.TimeStarts(result);
  if (result.first_frame_ms.size() != static_cast<std::size_t>(runs)) return 1;
  std::fprintf(stderr, "bench: measuring CPU and memory ...\n");
  measurer.Measure(result);
  PrintReport(result, scale, seconds, runs);
  return 0;
}
