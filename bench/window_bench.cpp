// The viewer measured from outside, under a private Xvfb, next to other
// programs showing the same 54 frames at ten a second where those programs
// are installed (mpv, feh, ImageMagick's animate). Prints one table.
//
//   vva_window_bench [--seconds S] [--runs R] [--extra-rows FILE] [--only-viewer]
//
// S: length of each CPU measurement (default 20); the frame period is
// sampled for S/2. R: start-ups timed per program (default 10).
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "frame_catalogue.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using vva::xtest::FrameCatalogue;
using vva::xtest::Shot;
using vva::xtest::Viewer;
using vva::xtest::WindowProbe;
using vva::xtest::XvfbServer;

constexpr int kFrameWidth = 512, kFrameHeight = 384;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// User plus system CPU time of a process so far, in seconds.
double CpuSeconds(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name may hold spaces; fields are counted after its ')'.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return NAN;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::optional<long> StatusKb(int pid, std::string_view key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  }
  return std::nullopt;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const double rank = p * static_cast<double>(values.size() - 1);
  const auto lo = static_cast<std::size_t>(std::floor(rank));
  const auto hi = std::min(lo + 1, values.size() - 1);
  return values[lo] + (values[hi] - values[lo]) * (rank - static_cast<double>(lo));
}

// A program under test and where in its window the 512 x 384 picture sits.
struct Subject {
  std::string name;
  std::vector<std::string> command;
  int picture_x = 0, picture_y = 0;
  bool is_viewer = false;
};

struct Result {
  std::vector<double> first_frame_ms;
  std::string first_frame_method;
  double cpu_program = NAN, cpu_server = NAN;
  double cpu_fast_program = NAN, cpu_fast_server = NAN;
  double cpu_slow_corner_program = NAN, cpu_slow_corner_server = NAN;
  double cpu_stepping_program = NAN, cpu_stepping_server = NAN;
  double peak_rss_mb = NAN;
  std::vector<double> periods_ms;
  double poll_ms = NAN;
  std::string period_method;
};

// Programs that set no _NET_WM_PID: on a private server, the one viewable
// top-level window big enough for a frame is theirs.
unsigned long FindFrameSizedWindow(Display* d) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count);
  unsigned long found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
        a.width >= kFrameWidth && a.height >= kFrameHeight) {
      found = children[i];
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

class Measurer {
 public:
  Measurer(const FrameCatalogue& catalogue, int seconds, int runs)
      : catalogue_(catalogue), seconds_(seconds), runs_(runs) {}

  Result Measure(const Subject& subject) {
    Result result;
    XvfbServer server;
    if (!server.ok()) {
      std::fprintf(stderr, "bench: Xvfb did not start\n");
      std::exit(1);
    }
    std::unique_ptr<Viewer> program;
    unsigned long window = 0;
    for (int run = 0; run < runs_; ++run) {
      program.reset();
      WindowProbe(server, 0).ParkPointer();  // a pointer over the picture sets the speed
      std::this_thread::sleep_for(200ms);
      const auto start = Clock::now();
      program = std::make_unique<Viewer>(server.name(), subject.command);
      window = WaitForFirstFrame(server, *program, subject, start, result);
      if (window == 0) {
        std::fprintf(stderr, "bench: %s showed no frame; stderr: %s\n", subject.name.c_str(),
                     program->Stderr().c_str());
        return result;
      }
    }
    WindowProbe probe(server, program->pid());
    std::this_thread::sleep_for(1s);

    // No screenshots while CPU is counted: they cost the server time.
    MeasureCpu(program->pid(), server.pid(), seconds_, result.cpu_program, result.cpu_server);
    MeasurePeriod(probe, window, subject, result);
    if (subject.is_viewer) {
      // Interior pixel (0, 0): the shortest pause the pointer can ask for.
      probe.MoveTo(window, subject.picture_x, subject.picture_y);
      std::this_thread::sleep_for(1s);
      MeasureCpu(program->pid(), server.pid(), std::max(seconds_ / 2, 5), result.cpu_fast_program,
                 result.cpu_fast_server);
      // The picture's bottom-right pixel: the slowest pointer speed, still
      // far faster than the screen shows.
      probe.MoveTo(window, subject.picture_x + kFrameWidth - 1,
                   subject.picture_y + kFrameHeight - 1);
      std::this_thread::sleep_for(1s);
      MeasureCpu(program->pid(), server.pid(), std::max(seconds_ / 2, 5),
                 result.cpu_slow_corner_program, result.cpu_slow_corner_server);
      // A click turns on pointer stepping; one move up steps back and
      // stops the machine, and then the pointer rests.
      probe.Click();
      probe.MoveTo(window, subject.picture_x + kFrameWidth - 1,
                   subject.picture_y + kFrameHeight - 20);
      std::this_thread::sleep_for(1s);
      MeasureCpu(program->pid(), server.pid(), std::max(seconds_ / 2, 5),
                 result.cpu_stepping_program, result.cpu_stepping_server);
    }
    if (const auto hwm = StatusKb(program->pid(), "VmHWM:")) result.peak_rss_mb = *hwm / 1024.0;
    return result;
  }

 private:
  // What the subject's window shows, as a viewer-shaped shot so the
  // catalogue can name the frame wherever the picture sits.
  Shot PictureOf(const Shot& shot, const Subject& subject) const {
    if (subject.is_viewer) return shot;
    Shot out;
    out.width = kFrameWidth + 2;
    out.height = kFrameHeight + 2;
    out.pixels.assign(static_cast<std::size_t>(out.width * out.height), {0, 0, 0});
    if (shot.width < subject.picture_x + kFrameWidth ||
        shot.height < subject.picture_y + kFrameHeight) {
      return out;
    }
    for (int y = 0; y < kFrameHeight; ++y) {
      for (int x = 0; x < kFrameWidth; ++x) {
        out.pixels[static_cast<std::size_t>((y + 2) * out.width + x + 2)] =
            shot.At(x + subject.picture_x, y + subject.picture_y);
      }
    }
    return out;
  }

  // A picture that is not one flat colour: for programs whose decoder does
  // not give our exact pixels.
  static bool NonUniform(const Shot& picture) {
    const auto first = picture.At(kFrameWidth / 2, kFrameHeight / 2);
    for (int y = 2; y < kFrameHeight + 2; y += 7) {
      for (int x = 2; x < kFrameWidth + 2; x += 7) {
        if (!(picture.At(x, y) == first)) return true;
      }
    }
    return false;
  }

  unsigned long WaitForFirstFrame(XvfbServer& server, Viewer& program, const Subject& subject,
                                  Clock::time_point start, Result& result) {
    WindowProbe probe(server, program.pid());
    Display* d = static_cast<Display*>(server.display());
    unsigned long window = 0;
    const auto give_up = start + 15s;
    while (Clock::now() < give_up) {
      if (window == 0) {
        window = subject.is_viewer ? probe.FindWindow(1ms) : FindFrameSizedWindow(d);
        if (window == 0) {
          if (!program.Running()) return 0;
          std::this_thread::sleep_for(1ms);
          continue;
        }
      }
      const Shot picture = PictureOf(probe.Capture(window), subject);
      const auto now = Clock::now();
      std::string method;
      if (catalogue_.ExactSlot(picture)) {
        method = "first capture showing one of the 54 frames pixel for pixel";
      } else if (!subject.is_viewer && NonUniform(picture)) {
        method = "first capture whose picture is not one flat colour";
      }
      if (!method.empty()) {
        result.first_frame_ms.push_back(Seconds(now - start) * 1000.0);
        result.first_frame_method = method;
        return window;
      }
    }
    return 0;
  }

  static void MeasureCpu(int pid, int server_pid, int seconds, double& program, double& server) {
    const double p0 = CpuSeconds(pid), s0 = CpuSeconds(server_pid);
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double elapsed = Seconds(Clock::now() - t0);
    program = (CpuSeconds(pid) - p0) / elapsed;
    server = (CpuSeconds(server_pid) - s0) / elapsed;
  }

  // The cam turns 20 degrees on every frame of every set, so a small square
  // round its hub changes with every frame. Capturing only that square takes
  // a small fraction of a whole screenshot and keeps the X server free to
  // put the frames up on time; each change is stamped with the middle of the
  // capture that first shows it.
  void MeasurePeriod(WindowProbe& probe, unsigned long window, const Subject& subject,
                     Result& result) const {
    constexpr int kHubX = 324, kHubY = 134, kHalf = 24;  // frame pixels
    const int origin_x = subject.is_viewer ? 2 : subject.picture_x;
    const int origin_y = subject.is_viewer ? 2 : subject.picture_y;
    std::vector<double> changes;
    std::vector<double> polls;
    std::optional<std::uint64_t> last;
    const auto t0 = Clock::now();
    const auto end = t0 + std::chrono::milliseconds(seconds_ * 500);
    while (Clock::now() < end) {
      const auto before = Clock::now();
      const Shot hub = probe.CaptureArea(window, origin_x + kHubX - kHalf, origin_y + kHubY - kHalf,
                                         2 * kHalf, 2 * kHalf);
      const auto after = Clock::now();
      polls.push_back(Seconds(after - before) * 1000.0);
      std::uint64_t key = 1469598103934665603ull;
      for (const auto& p : hub.pixels) {
        key = (key ^ static_cast<std::uint64_t>(p.r | p.g << 8 | p.b << 16)) * 1099511628211ull;
      }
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

  const FrameCatalogue& catalogue_;
  int seconds_;
  int runs_;
};

bool Installed(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Format(double value, const char* format) {
  if (std::isnan(value)) return "—";
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = 20, runs = 10;
  bool only_viewer = false;
  std::string extra_rows;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::max(2, std::atoi(argv[++i]));
    } else if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--extra-rows" && i + 1 < argc) {
      extra_rows = argv[++i];
    } else if (arg == "--only-viewer") {
      only_viewer = true;
    } else {
      std::fprintf(stderr,
                   "usage: vva_window_bench [--seconds S] [--runs R] [--extra-rows FILE] "
                   "[--only-viewer]\n");
      return 2;
    }
  }

  const std::string dir = VVA_FRAME_DIR;
  std::vector<std::string> files;
  for (int i = 1; i <= 54; ++i) files.push_back(dir + "/" + std::to_string(i) + ".jpg");
  const std::string list_path = "/tmp/vva-bench-frames-" + std::to_string(getpid()) + ".txt";
  {
    std::ofstream list(list_path);
    for (const auto& f : files) list << f << '\n';
  }

  std::vector<Subject> subjects;
  subjects.push_back({"dornavel-vva", {VVA_VIEWER_PATH_FOR_BENCH}, 2, 2, true});
  if (!only_viewer) {
    // Ten frames a second each, looping, the window sized to the frames.
    if (Installed("mpv")) {
      subjects.push_back(
          {"mpv",
           {"mpv", "--no-config", "--really-quiet", "--vo=x11", "--no-audio", "--loop-playlist=inf",
            "--mf-fps=10", "--geometry=512x384", "mf://@" + list_path},
           0,
           0,
           false});
    }
    if (Installed("feh")) {
      std::vector<std::string> command = {"feh", "--no-menus", "--slideshow-delay",
                                          "0.1", "--geometry", "512x384"};
      command.insert(command.end(), files.begin(), files.end());
      subjects.push_back({"feh", command, 0, 0, false});
    }
    if (Installed("animate")) {
      std::vector<std::string> command = {"animate", "-delay", "10", "-loop", "0"};
      command.insert(command.end(), files.begin(), files.end());
      subjects.push_back({"animate", command, 0, 0, false});
    }
  }

  const FrameCatalogue catalogue;
  Measurer measurer(catalogue, seconds, runs);
  std::vector<Result> results;
  for (const Subject& s : subjects) {
    std::fprintf(stderr, "bench: measuring %s ...\n", s.name.c_str());
    results.push_back(measurer.Measure(s));
  }
  std::remove(list_path.c_str());

  using Getter = std::function<double(const Result&)>;
  struct Row {
    std::string label;
    Getter get;
    const char* format;
  };
  const std::vector<Row> rows = {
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
      {"CPU s/s, pointer stepping, pointer still: program",
       [](const Result& r) { return r.cpu_stepping_program; }, "%.4f"},
      {"CPU s/s, pointer stepping, pointer still: X server",
       [](const Result& r) { return r.cpu_stepping_server; }, "%.4f"},
      {"peak resident memory, VmHWM (MB)", [](const Result& r) { return r.peak_rss_mb; }, "%.1f"},
      {"frame period, median (ms)", [](const Result& r) { return Percentile(r.periods_ms, 0.5); },
       "%.1f"},
      {"frame period, 95th percentile (ms)",
       [](const Result& r) { return Percentile(r.periods_ms, 0.95); }, "%.1f"},
      {"frame periods measured", [](const Result& r) { return double(r.periods_ms.size()); },
       "%.0f"},
      {"capture time while timing periods (ms)", [](const Result& r) { return r.poll_ms; }, "%.2f"},
  };

  std::printf("\n| measure |");
  for (const auto& s : subjects) std::printf(" %s |", s.name.c_str());
  for (std::size_t i = 1; i < subjects.size(); ++i) {
    std::printf(" %s ÷ %s |", subjects[i].name.c_str(), subjects[0].name.c_str());
  }
  std::printf("\n|---|");
  for (std::size_t i = 0; i < 2 * subjects.size() - 1; ++i) std::printf("---|");
  std::printf("\n");
  if (!extra_rows.empty()) {
    // Rows measured elsewhere (the decoding benchmark), already formatted.
    std::ifstream extra(extra_rows);
    std::string line;
    while (std::getline(extra, line)) {
      std::printf("%s", line.c_str());
      for (std::size_t i = 1; i < 2 * subjects.size() - 1; ++i) std::printf(" — |");
      std::printf("\n");
    }
  }
  for (const Row& row : rows) {
    std::printf("| %s |", row.label.c_str());
    for (const auto& r : results) std::printf(" %s |", Format(row.get(r), row.format).c_str());
    for (std::size_t i = 1; i < results.size(); ++i) {
      const double base = row.get(results[0]);
      const double ratio = base > 0 ? row.get(results[i]) / base : NAN;
      std::printf(" %s |", Format(ratio, "%.2f").c_str());
    }
    std::printf("\n");
  }
  std::printf("\nMethods: start-up is timed from fork to the %s (viewer) — others: %s.\n",
              results[0].first_frame_method.c_str(),
              results.size() > 1 ? results.back().first_frame_method.c_str() : "none measured");
  for (std::size_t i = 0; i < subjects.size(); ++i) {
    std::printf("Frame period of %s from %s.\n", subjects[i].name.c_str(),
                results[i].period_method.c_str());
  }
  std::printf(
      "CPU is utime+stime from /proc/PID/stat over %d s with no screenshots taken (clock ticks "
      "of %.0f ms, so about ±%.4f s/s), the pointer parked off the window, except for the "
      "fastest speed (interior pixel (0,0)), the slowest pointer speed (interior pixel "
      "(511,383)) and pointer stepping (clicked there, moved 19 pixels up, then still).\n",
      seconds, 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK)),
      1.0 / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds);
  for (const char* absent : {"mpv", "feh", "animate"}) {
    if (!only_viewer && !Installed(absent))
      std::printf("%s is not installed: not measured.\n", absent);
  }
  return 0;
}
