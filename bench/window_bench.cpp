// The viewer measured from outside, under a private Xvfb, next to other
// programs showing the same 54 frames at ten a second where those programs
// are installed (mpv, feh, ImageMagick's animate). Prints one table.
//
//   vva_window_bench [--seconds S] [--runs R] [--extra-rows FILE] [--only-viewer] [--dpi D]
//
// S: length of each CPU measurement (default 20); the frame period is
// sampled for S/2. R: start-ups timed per program (default 10). D: the
// viewer alone on a desktop that publishes Xft.dpi D (192 is a scale of 2).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench_options.h"
#include "capture.h"
#include "desktop_resources.h"
#include "figures.h"
#include "frame_catalogue.h"
#include "frames/frame_store.h"
#include "input.h"
#include "launched_program.h"
#include "proc_readings.h"
#include "start_up.h"
#include "viewer.h"
#include "window_queries.h"
#include "xvfb_server.h"

namespace {

using namespace std::chrono_literals;
using vva::bench::Clock;
using vva::bench::Format;
using vva::bench::MeasureCpu;
using vva::bench::Percentile;
using vva::bench::Seconds;
namespace harness = vva::harness;
using harness::Capture;
using harness::Point;
using harness::WindowId;
using harness::XvfbServer;

// What counts as a subject's first frame on screen.
enum class FirstFrame {
  kExact,           // one of the 54 frames pixel for pixel
  kExactOrNotFlat,  // that, or any picture that is not one flat colour: for
                    // programs whose decoder does not give our exact pixels
};

// A program measured, as data: how to start it, how to find its window,
// where the 512 x 384 picture sits in it, what its first frame is, and
// whether the pointer sets its speed (then it is measured at the fastest too).
struct Subject {
  std::string name;
  std::vector<std::string> command;
  harness::WindowLookup lookup;
  Point picture_origin;
  FirstFrame first_frame;
  bool pointer_speeds;
};

// Ours first: it is the column the others are divided by. Its picture lies
// where the viewer draws it at the catalogue's scale.
std::vector<Subject> AllSubjects(const std::vector<std::string>& frame_files,
                                 const std::string& frame_list, Point viewer_picture_origin) {
  using harness::WindowLookup;
  const auto with_files = [&](std::vector<std::string> command) {
    command.insert(command.end(), frame_files.begin(), frame_files.end());
    return command;
  };
  // Ten frames a second each, looping, the window sized to the frames.
  return {
      {"dornavel-vva", harness::ViewerCommand(), WindowLookup::kByPid, viewer_picture_origin,
       FirstFrame::kExact, true},
      {"mpv",
       {"mpv", "--no-config", "--really-quiet", "--vo=x11", "--no-audio", "--loop-playlist=inf",
        "--mf-fps=10", "--geometry=512x384", "mf://@" + frame_list},
       WindowLookup::kFrameSized,
       {0, 0},
       FirstFrame::kExactOrNotFlat,
       false},
      {"feh",
       with_files({"feh", "--no-menus", "--slideshow-delay", "0.1", "--geometry", "512x384"}),
       WindowLookup::kFrameSized,
       {0, 0},
       FirstFrame::kExactOrNotFlat,
       false},
      {"animate",
       with_files({"animate", "-delay", "10", "-loop", "0"}),
       WindowLookup::kFrameSized,
       {0, 0},
       FirstFrame::kExactOrNotFlat,
       false},
  };
}

struct Result {
  std::vector<double> first_frame_ms;
  std::string first_frame_method;
  double cpu_program = NAN, cpu_server = NAN;
  double cpu_fast_program = NAN, cpu_fast_server = NAN;
  double cpu_slow_corner_program = NAN, cpu_slow_corner_server = NAN;
  double cpu_by_hand_program = NAN, cpu_by_hand_server = NAN;
  double peak_rss_mb = NAN;
  std::vector<double> periods_ms;
  double poll_ms = NAN;
  std::string period_method;
};

// The cam turns 20 degrees on every frame of every set, so a small square
// round its hub differs in every frame. Capturing only that square takes a
// small fraction of a whole capture and keeps the X server free for the
// program measured. At a scale the square grows with the picture.
harness::Area HubSquare(Point picture_origin, double scale) {
  constexpr int kHubX = 324, kHubY = 134, kHalf = 24;  // 1x frame pixels
  const auto scaled = [scale](int pixels) { return static_cast<int>(pixels * scale); };
  return {picture_origin.x + scaled(kHubX - kHalf), picture_origin.y + scaled(kHubY - kHalf),
          scaled(2 * kHalf), scaled(2 * kHalf)};
}

// Whether any pixel of `area` in `capture`, every `step`-th across and down,
// differs from the area's middle pixel.
bool NotFlat(const Capture& capture, const harness::Area& area, int step) {
  const auto middle = capture.At(area.x + area.width / 2, area.y + area.height / 2);
  for (int y = 0; y < area.height; y += step) {
    for (int x = 0; x < area.width; x += step) {
      if (!(capture.At(area.x + x, area.y + y) == middle)) return true;
    }
  }
  return false;
}

class Measurer {
 public:
  // `resources`: what each server's desktop publishes (empty: nothing).
  Measurer(const harness::FrameCatalogue& catalogue, std::string resources, int seconds, int runs)
      : catalogue_(catalogue), resources_(std::move(resources)), seconds_(seconds), runs_(runs) {}

  // Times the subjects' start-ups in rounds on one server: each round starts
  // every subject once, in an order that turns by one each round, and ends
  // each program before the next starts. Interleaved, every subject meets the
  // same state of the machine, so that a slow spell costs all of them alike;
  // timed one program after another, minutes apart, the difference between
  // two medians was no larger than the drift between runs. A first round,
  // untimed, brings the new server and the programs' files to the state
  // every later round finds.
  void TimeStarts(const std::vector<Subject>& subjects, std::vector<Result>& results) const {
    XvfbServer server;
    SetUp(server);
    std::vector<bool> failed(subjects.size(), false);
    for (int run = -1; run < runs_; ++run) {
      for (std::size_t k = 0; k < subjects.size(); ++k) {
        const std::size_t i = (k + static_cast<std::size_t>(run + 1)) % subjects.size();
        if (failed[i]) continue;
        Result warm_up;
        failed[i] = StartShowing(server, subjects[i], run < 0 ? warm_up : results[i]).window == 0;
      }
    }
  }

  // Everything but the start-up, on a server of the subject's own; the
  // program is started once more, untimed.
  void Measure(const Subject& subject, Result& result) const {
    if (result.first_frame_ms.size() != static_cast<std::size_t>(runs_)) return;
    XvfbServer server;
    SetUp(server);
    Result untimed;
    const harness::Started started = StartShowing(server, subject, untimed);
    if (started.window == 0) return;
    const int pid = started.program->pid();
    std::this_thread::sleep_for(1s);

    // No captures while CPU is counted: they cost the server time.
    MeasureCpu(pid, server.pid(), seconds_, result.cpu_program, result.cpu_server);
    MeasurePeriod(server, started.window, subject, result);
    if (subject.pointer_speeds) {
      harness::Input input(server.name());
      const int pointer_seconds = std::max(seconds_ / 2, 5);
      const Point origin = subject.picture_origin;
      // Interior pixel (0, 0): the shortest pause the pointer can ask for.
      input.MoveTo(started.window, origin.x, origin.y);
      std::this_thread::sleep_for(1s);
      MeasureCpu(pid, server.pid(), pointer_seconds, result.cpu_fast_program,
                 result.cpu_fast_server);
      // The picture's bottom-right pixel: the slowest pointer speed, still
      // far faster than a screen shows.
      input.MoveTo(started.window, origin.x + Frame().width - 1, origin.y + Frame().height - 1);
      std::this_thread::sleep_for(1s);
      MeasureCpu(pid, server.pid(), pointer_seconds, result.cpu_slow_corner_program,
                 result.cpu_slow_corner_server);
      // A click starts turning by hand; one move up steps back and stops
      // the machine, and then the pointer rests.
      input.Click();
      input.MoveTo(started.window, origin.x + Frame().width - 1, origin.y + Frame().height - 20);
      std::this_thread::sleep_for(1s);
      MeasureCpu(pid, server.pid(), pointer_seconds, result.cpu_by_hand_program,
                 result.cpu_by_hand_server);
    }
    if (const auto hwm = harness::PeakResidentKb(pid))
      result.peak_rss_mb = static_cast<double>(*hwm) / 1024.0;
  }

 private:
  void SetUp(XvfbServer& server) const {
    if (!server.ok()) {
      std::fprintf(stderr, "bench: Xvfb did not start\n");
      std::exit(1);
    }
    if (!resources_.empty() && !harness::PublishResources(server, resources_)) {
      std::fprintf(stderr, "bench: the desktop's resources could not be published\n");
      std::exit(1);
    }
  }

  const vva::FrameSize& Frame() const { return catalogue_.layout().frame; }

  // Starts the subject and waits for its first frame, timed into `result`.
  // The window is 0, and the reason printed, when no frame came.
  harness::Started StartShowing(XvfbServer& server, const Subject& subject, Result& result) const {
    harness::Started started = harness::StartUp(server, {.command = subject.command,
                                                         .lookup = subject.lookup,
                                                         .focus = false,
                                                         .quiet_before_launch = 200ms,
                                                         .window_timeout = 15s});
    if (started.window != 0) started.window = WaitForFirstFrame(server, started, subject, result);
    if (started.window == 0) {
      std::fprintf(stderr, "bench: %s showed no frame; %s\n", subject.name.c_str(),
                   started.error.c_str());
    }
    return started;
  }

  // Watches the window until it shows the subject's first frame, and records
  // the time from the launch. A whole capture takes milliseconds and holds
  // the server while the program is starting, which would blur the time and
  // slow the start measured; so the hub square is watched, and once it shows
  // a frame's pixels one whole capture confirms the frame. The time is the
  // end of the square's capture. The window it shows it in; 0 when none
  // came within 15 s of the launch.
  WindowId WaitForFirstFrame(XvfbServer& server, harness::Started& started, const Subject& subject,
                             Result& result) const {
    const auto give_up = started.launched + 15s;
    const harness::Area picture{subject.picture_origin.x, subject.picture_origin.y, Frame().width,
                                Frame().height};
    const harness::Area hub = HubSquare(subject.picture_origin, catalogue_.layout().scale);
    const harness::Area hub_in_frame{hub.x - subject.picture_origin.x,
                                     hub.y - subject.picture_origin.y, hub.width, hub.height};
    WindowId window = started.window;
    while (Clock::now() < give_up) {
      const harness::XReply<Capture> square = harness::CaptureArea(server, window, hub);
      const auto now = Clock::now();
      if (!square) {
        // Not mapped yet, or smaller than the picture; a program starting
        // may also replace its first window: look again, after the same
        // short rest as between captures, so as not to keep the server busy.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        window = harness::FindWindow(server, subject.lookup, *started.program,
                                     std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::max(give_up - now, Clock::duration::zero())));
        if (window == 0) break;
        continue;
      }
      const bool frame_pixels = catalogue_.ExactSlotIn(*square, hub_in_frame).has_value();
      if (!frame_pixels && !(subject.first_frame == FirstFrame::kExactOrNotFlat &&
                             NotFlat(*square, {0, 0, hub.width, hub.height}, 1))) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        continue;
      }
      const harness::XReply<Capture> whole = harness::CaptureWindow(server, window);
      if (!whole) continue;
      std::string method;
      if (catalogue_.ExactSlot(*whole, subject.picture_origin)) {
        method = "one of the 54 frames pixel for pixel";
      } else if (subject.first_frame == FirstFrame::kExactOrNotFlat && whole->Holds(picture) &&
                 NotFlat(*whole, picture, 7)) {
        method = "a picture that is not one flat colour";
      }
      if (!method.empty()) {
        result.first_frame_ms.push_back(Seconds(now - started.launched) * 1000.0);
        result.first_frame_method = method;
        return window;
      }
    }
    started.error = "stderr: " + started.program->Stderr();
    return 0;
  }

  // Each change of the hub square is stamped with the middle of the capture
  // that first shows it.
  void MeasurePeriod(XvfbServer& server, WindowId window, const Subject& subject,
                     Result& result) const {
    const harness::Area hub_area = HubSquare(subject.picture_origin, catalogue_.layout().scale);
    const harness::Area whole{0, 0, hub_area.width, hub_area.height};
    std::vector<double> changes;
    std::vector<double> polls;
    std::optional<std::uint64_t> last;
    const auto t0 = Clock::now();
    const auto end = t0 + std::chrono::milliseconds(seconds_ * 500);
    while (Clock::now() < end) {
      const auto before = Clock::now();
      const harness::XReply<Capture> hub = harness::CaptureArea(server, window, hub_area);
      const auto after = Clock::now();
      if (!hub) {
        std::fprintf(stderr, "bench: %s: frame period not measured, a capture failed: %s\n",
                     subject.name.c_str(), hub.error.c_str());
        return;
      }
      polls.push_back(Seconds(after - before) * 1000.0);
      const std::uint64_t key = harness::HashPixels(*hub, whole);
      if (last && *last != key) changes.push_back(Seconds((before - t0) + (after - before) / 2));
      last = key;
      // Leave the server a moment between captures.
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    for (std::size_t i = 1; i < changes.size(); ++i) {
      result.periods_ms.push_back((changes[i] - changes[i - 1]) * 1000.0);
    }
    result.poll_ms = Percentile(polls, 0.5);
    result.period_method = "changes of a 48 x 48 square round the cam's hub";
  }

  const harness::FrameCatalogue& catalogue_;
  std::string resources_;
  int seconds_;
  int runs_;
};

struct Row {
  std::string label;
  std::function<double(const Result&)> get;
  const char* format;
};

const std::vector<Row>& ReportRows() {
  static const std::vector<Row> kRows = {
      {"first frame on screen, median of runs (ms)",
       [](const Result& r) { return Percentile(r.first_frame_ms, 0.5); }, "%.1f"},
      {"first frame on screen, slowest run (ms)",
       [](const Result& r) {
         return r.first_frame_ms.empty()
                    ? NAN
                    : *std::max_element(r.first_frame_ms.begin(), r.first_frame_ms.end());
       },
       "%.1f"},
      {"CPU s/s at 10 frames/s: program", [](const Result& r) { return r.cpu_program; }, "%.4f"},
      {"CPU s/s at 10 frames/s: X server", [](const Result& r) { return r.cpu_server; }, "%.4f"},
      {"CPU s/s at 10 frames/s: together",
       [](const Result& r) { return r.cpu_program + r.cpu_server; }, "%.4f"},
      {"CPU s/s at fastest pointer speed: program",
       [](const Result& r) { return r.cpu_fast_program; }, "%.4f"},
      {"CPU s/s at fastest pointer speed: X server",
       [](const Result& r) { return r.cpu_fast_server; }, "%.4f"},
      {"CPU s/s, pointer at the picture's bottom-right: program",
       [](const Result& r) { return r.cpu_slow_corner_program; }, "%.4f"},
      {"CPU s/s, pointer at the picture's bottom-right: X server",
       [](const Result& r) { return r.cpu_slow_corner_server; }, "%.4f"},
      {"CPU s/s, turning by hand, pointer still: program",
       [](const Result& r) { return r.cpu_by_hand_program; }, "%.4f"},
      {"CPU s/s, turning by hand, pointer still: X server",
       [](const Result& r) { return r.cpu_by_hand_server; }, "%.4f"},
      {"peak resident memory, VmHWM (MB)", [](const Result& r) { return r.peak_rss_mb; }, "%.1f"},
      {"frame period, median (ms)", [](const Result& r) { return Percentile(r.periods_ms, 0.5); },
       "%.1f"},
      {"frame period, 95th percentile (ms)",
       [](const Result& r) { return Percentile(r.periods_ms, 0.95); }, "%.1f"},
      {"frame periods measured", [](const Result& r) { return double(r.periods_ms.size()); },
       "%.0f"},
      {"capture time while timing periods (ms)", [](const Result& r) { return r.poll_ms; }, "%.2f"},
  };
  return kRows;
}

// One table: a column per subject, then each other subject divided by the
// first; rows measured elsewhere (already formatted) come first.
void PrintReport(const std::vector<Subject>& subjects, const std::vector<Result>& results,
                 const std::string& extra_rows, const std::vector<std::string>& absent,
                 int seconds) {
  std::printf("\n| measure |");
  for (const auto& s : subjects) std::printf(" %s |", s.name.c_str());
  for (std::size_t i = 1; i < subjects.size(); ++i) {
    std::printf(" %s ÷ %s |", subjects[i].name.c_str(), subjects[0].name.c_str());
  }
  std::printf("\n|---|");
  for (std::size_t i = 0; i < 2 * subjects.size() - 1; ++i) std::printf("---|");
  std::printf("\n");
  if (!extra_rows.empty()) {
    std::ifstream extra(extra_rows);
    std::string line;
    while (std::getline(extra, line)) {
      std::printf("%s", line.c_str());
      for (std::size_t i = 1; i < 2 * subjects.size() - 1; ++i) std::printf(" — |");
      std::printf("\n");
    }
  }
  for (const Row& row : ReportRows()) {
    std::printf("| %s |", row.label.c_str());
    for (const auto& r : results) std::printf(" %s |", Format(row.get(r), row.format).c_str());
    for (std::size_t i = 1; i < results.size(); ++i) {
      const double base = row.get(results[0]);
      const double ratio = base > 0 ? row.get(results[i]) / base : NAN;
      std::printf(" %s |", Format(ratio, "%.2f").c_str());
    }
    std::printf("\n");
  }
  std::printf(
      "\nMethods: start-up is timed from fork to the end of the first capture of the 48 x 48 "
      "square round the cam's hub that shows a frame's pixels there (or, for the other "
      "programs, any that is not one flat colour), confirmed at once by a whole capture "
      "showing %s (viewer) — others: %s.\n",
      results[0].first_frame_method.c_str(),
      results.size() > 1 ? results.back().first_frame_method.c_str() : "none measured");
  for (std::size_t i = 0; i < subjects.size(); ++i) {
    std::printf("Frame period of %s from %s.\n", subjects[i].name.c_str(),
                results[i].period_method.c_str());
  }
  const double tick = 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  std::printf(
      "CPU is utime+stime from /proc/PID/stat over %d s with no captures taken (clock ticks "
      "of %.0f ms, so about ±%.4f s/s), the pointer parked off the window, except for the "
      "fastest speed (interior pixel (0,0)), the slowest pointer speed (interior pixel "
      "(511,383)) and turning by hand (clicked there, moved 19 pixels up, then still).\n",
      seconds, 1000.0 * tick, tick / seconds);
  for (const std::string& name : absent)
    std::printf("%s is not installed: not measured.\n", name.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  vva::bench::CommonOptions options;
  bool only_viewer = false;
  int dpi = 0;
  std::string extra_rows;
  if (!vva::bench::ParseOptions(
          argc, argv, options,
          {vva::bench::Text("--extra-rows", extra_rows),
           vva::bench::Flag("--only-viewer", only_viewer), vva::bench::Number("--dpi", dpi, 1)})) {
    std::fprintf(stderr,
                 "usage: vva_window_bench [--seconds S] [--runs R] [--extra-rows FILE] "
                 "[--only-viewer] [--dpi D]\n");
    return 2;
  }
  // The other programs draw the 512 x 384 frames at every scale.
  if (dpi > 0) only_viewer = true;
  const int seconds = options.seconds;

  const std::string dir = VVA_FRAME_DIR;
  std::vector<std::string> files;
  for (int i = 1; i <= 54; ++i) files.push_back(dir + "/" + std::to_string(i) + ".jpg");
  const std::string list_path = "/tmp/vva-bench-frames-" + std::to_string(getpid()) + ".txt";
  {
    std::ofstream list(list_path);
    for (const auto& f : files) list << f << '\n';
  }

  constexpr double kUnscaledDpi = 96;
  const harness::FrameCatalogue catalogue(vva::PictureLayout::At(dpi / kUnscaledDpi));
  const std::string resources = dpi > 0 ? "Xft.dpi:\t" + std::to_string(dpi) + "\n" : "";
  std::vector<Subject> all = AllSubjects(files, list_path, catalogue.origin());
  if (!harness::Installed(all.front().command.front())) {
    std::fprintf(stderr, "bench: %s is not built\n", all.front().name.c_str());
    return 1;
  }
  std::vector<Subject> subjects = {all.front()};
  std::vector<std::string> absent;
  for (std::size_t i = 1; i < all.size() && !only_viewer; ++i) {
    if (harness::Installed(all[i].command.front())) {
      subjects.push_back(all[i]);
    } else {
      absent.push_back(all[i].name);
    }
  }

  Measurer measurer(catalogue, resources, seconds, options.runs);
  std::vector<Result> results(subjects.size());
  std::fprintf(stderr, "bench: timing start-ups ...\n");
  measurer.TimeStarts(subjects, results);
  for (std::size_t i = 0; i < subjects.size(); ++i) {
    std::fprintf(stderr, "bench: measuring %s ...\n", subjects[i].name.c_str());
    measurer.Measure(subjects[i], results[i]);
  }
  std::remove(list_path.c_str());
  PrintReport(subjects, results, extra_rows, absent, seconds);
  if (dpi > 0) {
    const vva::PictureLayout& layout = catalogue.layout();
    std::printf(
        "The viewer alone, on a desktop publishing Xft.dpi %d: drawn at %.2fx, its frames %d x %d "
        "device pixels; the pointer's places above are the same places of the picture, in "
        "device pixels.\n",
        dpi, layout.scale, layout.frame.width, layout.frame.height);
  }
  return 0;
}
