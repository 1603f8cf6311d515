// The viewer where a hostile but fair user found it failing: no session bus,
// an idle screen, a display that never answers, a stopped X server, a screen
// of 10 bits a channel, a window destroyed from outside, a double click that
// starts on the sunken edge.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "capture.h"
#include "frame_catalogue.h"
#include "input.h"
#include "launched_program.h"
#include "start_up.h"
#include "viewer.h"
#include "window_queries.h"
#include "xdotool.h"
#include "xvfb_server.h"

// Last: Xlib's macros (None, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace vva::harness {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const FrameCatalogue& Catalogue() {
  static const FrameCatalogue kCatalogue;
  return kCatalogue;
}

// The viewer's signals as a shell or a desktop would leave them, whatever
// this test process inherited (a background job ignores SIGINT).
void DefaultSignalDispositions() {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) signal(signal_number, SIG_DFL);
}

// One environment variable changed for the viewers a test starts.
class ScopedEnv {
 public:
  // A null `value` unsets the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// A display that accepts the connection and never answers: the kernel
// completes the connection from the listening socket's backlog, and the
// client waits forever for the server's greeting.
class SilentDisplay {
 public:
  SilentDisplay() {
    for (int number = 100; number < 200 && name_.empty(); ++number) {
      fd_ = socket(AF_INET, SOCK_STREAM, 0);
      // No socket at all: no silent display to offer (the test then fails
      // on the empty name).
      if (fd_ < 0) return;
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<std::uint16_t>(6000 + number));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
          listen(fd_, 16) == 0) {
        name_ = "127.0.0.1:" + std::to_string(number);
      } else {
        close(fd_);
        fd_ = -1;
      }
    }
  }
  ~SilentDisplay() {
    if (fd_ >= 0) close(fd_);
  }
  SilentDisplay(const SilentDisplay&) = delete;
  SilentDisplay& operator=(const SilentDisplay&) = delete;

  const std::string& name() const { return name_; }

 private:
  int fd_ = -1;
  std::string name_;
};

// A viewer on `server` whose window is up and showing frames.
struct ShowingViewer {
  // The harness parks the pointer first, off the window-to-be. On a screen
  // smaller than the window there is no such place, and the window cannot
  // be captured either: only the window is waited for.
  explicit ShowingViewer(XvfbServer& server, bool small_screen = false) {
    if (small_screen) {
      viewer = std::make_unique<LaunchedProgram>(server.name(), ViewerCommand());
      window = FindWindow(server, WindowLookup::kByPid, *viewer, 5s);
      if (window == 0) trouble = "no window; stderr: " + viewer->Stderr();
      return;
    }
    Started started = StartUp(server, {ViewerCommand()});
    viewer = std::move(started.program);
    window = started.window;
    trouble = started.error;
    const auto end = Clock::now() + 5s;
    while (window != 0 && Clock::now() < end) {
      const XReply<Capture> capture = CaptureWindow(server, window);
      // Slot 0 is shown while the frames load, and input that arrives then
      // is undone when the loop starts: a test begins once it plays.
      if (capture && Catalogue().ExactSlot(*capture, kViewerPictureOrigin).value_or(0) != 0) {
        showing = true;
        break;
      }
      std::this_thread::sleep_for(10ms);
    }
    if (!showing) trouble += " no frame on screen; stderr: " + viewer->Stderr();
  }

  std::unique_ptr<LaunchedProgram> viewer;
  WindowId window = 0;
  bool showing = false;
  std::string trouble;
};

std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(HostileEnvironment, SignalsEndTheViewerWithinASecondInEveryState) {
  DefaultSignalDispositions();
  enum class State { kOpeningASilentDisplay, kXServerStopped, kRunning };
  struct Case {
    State state;
    int signal_number;
  };
  const Case cases[] = {
      {State::kOpeningASilentDisplay, SIGTERM},
      {State::kOpeningASilentDisplay, SIGINT},
      {State::kOpeningASilentDisplay, SIGHUP},
      {State::kXServerStopped, SIGTERM},
      {State::kXServerStopped, SIGINT},
      {State::kXServerStopped, SIGHUP},
      {State::kRunning, SIGTERM},
      {State::kRunning, SIGINT},
      {State::kRunning, SIGHUP},
  };
  SilentDisplay silent;
  ASSERT_FALSE(silent.name().empty()) << "no free port for the silent display";
  XvfbServer server;
  ASSERT_TRUE(server.ok());
  for (const Case& c : cases) {
    const std::string label = "state " + std::to_string(static_cast<int>(c.state)) + ", signal " +
                              std::to_string(c.signal_number);
    std::unique_ptr<LaunchedProgram> viewer;
    if (c.state == State::kOpeningASilentDisplay) {
      viewer = std::make_unique<LaunchedProgram>(silent.name(), ViewerCommand());
      std::this_thread::sleep_for(500ms);
    } else {
      ShowingViewer showing(server);
      ASSERT_TRUE(showing.showing) << label << ": " << showing.trouble;
      viewer = std::move(showing.viewer);
    }
    ASSERT_TRUE(viewer->Running()) << label << ": " << viewer->Stderr();
    const bool stop_server = c.state == State::kXServerStopped;
    if (stop_server) {
      kill(server.pid(), SIGSTOP);
      // Long enough for the next frame's drawing to wait on the server.
      std::this_thread::sleep_for(300ms);
    }
    kill(viewer->pid(), c.signal_number);
    const std::optional<int> status = viewer->WaitForExit(1s);
    if (stop_server) kill(server.pid(), SIGCONT);
    EXPECT_EQ(status, std::optional<int>(128 + c.signal_number)) << label;
  }
}

TEST(HostileEnvironment, OpeningADisplayThatNeverAnswersGivesUpWithOneLine) {
  SilentDisplay silent;
  ASSERT_FALSE(silent.name().empty()) << "no free port for the silent display";
  LaunchedProgram viewer(silent.name(), ViewerCommand());
  EXPECT_EQ(viewer.WaitForExit(20s), std::optional<int>(1));
  const std::string message = viewer.Stderr();
  EXPECT_NE(message.find("did not answer"), std::string::npos) << message;
  EXPECT_EQ(LineCount(message), 1u) << message;
}

TEST(HostileEnvironment, AnUnusableWaylandDisplayIsReportedOnOneLine) {
  struct Case {
    const char* runtime_dir;  // null: unset
  };
  // Without the runtime directory the Wayland library would add a line of
  // its own; with an empty one the name leads nowhere.
  const std::string empty_dir = std::filesystem::temp_directory_path().string();
  const Case cases[] = {{nullptr}, {empty_dir.c_str()}};
  for (const Case& c : cases) {
    const ScopedEnv runtime_dir("XDG_RUNTIME_DIR", c.runtime_dir);
    // The harness clears WAYLAND_DISPLAY, so `env` sets it on the way.
    std::vector<std::string> command = {"env", "WAYLAND_DISPLAY=vva-no-such-display"};
    command.push_back(ViewerCommand().front());
    LaunchedProgram viewer("", command);
    EXPECT_EQ(viewer.WaitForExit(10s), std::optional<int>(1));
    const std::string message = viewer.Stderr();
    EXPECT_NE(message.find("cannot open a display"), std::string::npos) << message;
    EXPECT_EQ(LineCount(message), 1u) << message;
  }
}

TEST(HostileEnvironment, NoSessionBusIsLaunchedWhereThereIsNone) {
  // libdbus runs its own dbus-launch before any on PATH: where that is
  // installed, the fake below would never be reached.
  if (std::filesystem::exists("/usr/bin/dbus-launch")) {
    GTEST_SKIP() << "dbus-launch is installed: libdbus would run it, not the fake";
  }
  // A private dbus-launch that only records that it was started.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vva-fake-bus-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path record = dir / "started";
  const std::filesystem::path launcher = dir / "dbus-launch";
  std::ofstream(launcher) << "#!/bin/sh\ntouch '" << record.string() << "'\nexit 1\n";
  std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
  const std::string path = dir.string() + ":" + std::getenv("PATH");
  const ScopedEnv on_path("PATH", path.c_str());
  const ScopedEnv no_user_bus("XDG_RUNTIME_DIR", nullptr);
  XvfbServer server;
  ASSERT_TRUE(server.ok());
  struct Case {
    const char* bus_address;  // null: unset
    bool launcher_started;
  };
  // An address the user gives is theirs to keep, so the first case shows
  // that the fake launcher is reached at all.
  const Case cases[] = {{"autolaunch:", true}, {nullptr, false}};
  for (const Case& c : cases) {
    std::filesystem::remove(record);
    const ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", c.bus_address);
    ShowingViewer showing(server);
    ASSERT_TRUE(showing.showing) << showing.trouble;
    const bool started = std::filesystem::exists(record);
    if (c.launcher_started && !started) {
      std::filesystem::remove_all(dir);
      GTEST_SKIP() << "libdbus does not autolaunch on this machine (no machine id?)";
    }
    EXPECT_EQ(started, c.launcher_started) << (c.bus_address ? c.bus_address : "(unset)");
  }
  std::filesystem::remove_all(dir);
}

TEST(HostileEnvironment, TheScreenSaverStartsWhileTheViewerRuns) {
  XvfbServer server;
  ASSERT_TRUE(server.ok());
  auto* display = static_cast<Display*>(server.display());
  int event_base = 0, error_base = 0;
  ASSERT_TRUE(XScreenSaverQueryExtension(display, &event_base, &error_base));
  ShowingViewer showing(server);
  ASSERT_TRUE(showing.showing) << showing.trouble;
  // One idle second, and no input from here on: input restarts the count.
  XSetScreenSaver(display, 1, 0, DefaultBlanking, DefaultExposures);
  XSync(display, False);
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  int state = ScreenSaverOff;
  const auto end = Clock::now() + 6s;
  while (state != ScreenSaverOn && Clock::now() < end) {
    std::this_thread::sleep_for(100ms);
    XScreenSaverQueryInfo(display, DefaultRootWindow(display), info);
    state = info->state;
  }
  XFree(info);
  EXPECT_EQ(state, ScreenSaverOn) << "the screen saver did not start";
  EXPECT_TRUE(showing.viewer->Running());
}

TEST(HostileEnvironment, AScreenOfTenBitsAChannelShowsTheFrames) {
  XvfbServer server(kScreenWidth, kScreenHeight, 30);
  ASSERT_TRUE(server.ok());
  ShowingViewer showing(server);
  ASSERT_NE(showing.window, 0u) << showing.trouble;
  EXPECT_TRUE(showing.showing) << showing.trouble;
  const XReply<Capture> capture = CaptureWindow(server, showing.window);
  ASSERT_TRUE(capture) << capture.error;
  const auto match = Catalogue().Identify(*capture, kViewerPictureOrigin);
  EXPECT_EQ(match.mean_difference, 0.0) << "slot " << match.slot;
}

TEST(HostileEnvironment, OnAScreenSmallerThanTheWindowItsTopLeftCornerIsOnScreen) {
  XvfbServer server(400, 300, 24);
  ASSERT_TRUE(server.ok());
  ShowingViewer showing(server, true);
  ASSERT_NE(showing.window, 0u) << showing.trouble;
  XWindowAttributes attributes{};
  ASSERT_TRUE(
      XGetWindowAttributes(static_cast<Display*>(server.display()), showing.window, &attributes));
  EXPECT_GE(attributes.x, 0);
  EXPECT_GE(attributes.y, 0);
}

TEST(HostileEnvironment, AWindowMadeAsLargeAsTheScreenKeepsThePictureCentred) {
  XvfbServer server;
  ASSERT_TRUE(server.ok());
  ShowingViewer showing(server);
  ASSERT_TRUE(showing.showing) << showing.trouble;
  // What a window manager does to a window it forces full screen.
  auto* display = static_cast<Display*>(server.display());
  XMoveResizeWindow(display, showing.window, 0, 0, kScreenWidth, kScreenHeight);
  XSync(display, False);
  const Area middle{(kScreenWidth - 516) / 2, (kScreenHeight - 386) / 2, 516, 386};
  std::optional<int> slot;
  const auto end = Clock::now() + 3s;
  while (!slot && Clock::now() < end) {
    const XReply<Capture> capture = CaptureArea(server, showing.window, middle);
    if (capture) slot = Catalogue().ExactSlot(*capture, kViewerPictureOrigin);
    if (!slot) std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(slot.has_value()) << "no frame in the middle of the window";
  const XReply<Capture> corner = CaptureArea(server, showing.window, {0, 0, 300, 300});
  ASSERT_TRUE(corner) << corner.error;
  EXPECT_EQ(corner->At(10, 10), (Rgb{0, 0, 0}));
  EXPECT_EQ(corner->At(150, 100), (Rgb{0, 0, 0}));
  // The picture answers where it is seen: a double click where it used to
  // be is on black, one on the centred picture quits.
  Input input(server.name());
  ASSERT_TRUE(input.MoveTo(showing.window, 100, 100));
  ASSERT_TRUE(input.DoubleClick());
  EXPECT_FALSE(showing.viewer->WaitForExit(1s).has_value());
  ASSERT_TRUE(input.MoveTo(showing.window, middle.x + 100, middle.y + 100));
  ASSERT_TRUE(input.DoubleClick());
  EXPECT_EQ(showing.viewer->WaitForExit(5s), std::optional<int>(0));
}

TEST(HostileEnvironment, AWindowDestroyedFromOutsideEndsTheViewerWithOneLine) {
  XvfbServer server;
  ASSERT_TRUE(server.ok());
  ShowingViewer showing(server);
  ASSERT_TRUE(showing.showing) << showing.trouble;
  auto* display = static_cast<Display*>(server.display());
  XDestroyWindow(display, showing.window);
  XFlush(display);
  EXPECT_EQ(showing.viewer->WaitForExit(2s), std::optional<int>(1));
  const std::string message = showing.viewer->Stderr();
  EXPECT_NE(message.find("destroyed"), std::string::npos) << message;
  EXPECT_EQ(LineCount(message), 1u) << message;
}

TEST(HostileEnvironment, ADoubleClickQuitsOnlyWhenBothPressesAreOnThePicture) {
  XvfbServer server;
  ASSERT_TRUE(server.ok());
  struct Case {
    int first_x;  // both presses on row 100, well within the double-click radius
    int second_x;
    bool quits;
  };
  const Case cases[] = {
      {1, 8, false},  // the first on the sunken edge
      {8, 8, true},   // both on the picture
  };
  for (const Case& c : cases) {
    ShowingViewer showing(server);
    ASSERT_TRUE(showing.showing) << showing.trouble;
    // One xdotool run, so that both presses fall within the double-click time.
    std::vector<std::string> arguments;
    for (const int x : {c.first_x, c.second_x}) {
      for (const std::string& word :
           {std::string("mousemove"), std::string("--window"), std::to_string(showing.window),
            std::to_string(x), std::string("100"), std::string("click"), std::string("1")}) {
        arguments.push_back(word);
      }
    }
    ASSERT_EQ(RunXdotool(server.name(), arguments).status, 0);
    // Quitting is waited for generously, on a busy machine; staying is
    // watched for as long as a double click could still take effect.
    const std::optional<int> status = showing.viewer->WaitForExit(c.quits ? 5s : 1500ms);
    if (c.quits) {
      EXPECT_EQ(status, std::optional<int>(0)) << c.first_x;
    } else {
      EXPECT_FALSE(status.has_value()) << c.first_x << ": ended with " << status.value_or(-1);
    }
  }
}

}  // namespace
}  // namespace vva::harness
