#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Test harness for the real window: a private Xvfb server, the viewer as a
// child process, X queries on its window, real input through xdotool, and
// screenshots. Nothing here is shared with the program.
namespace vva::xtest {

struct Rgb {
  std::uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Shot {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

class XvfbServer {
 public:
  // `screen` as Xvfb takes it: width x height x depth.
  explicit XvfbServer(const std::string& screen = "1280x1024x24");
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool ok() const { return display_ != nullptr; }
  int pid() const { return pid_; }
  const std::string& name() const { return name_; }
  void* display() const { return display_; }

 private:
  int pid_ = -1;
  std::string name_;
  void* display_ = nullptr;  // Display*, kept out of this header
};

class Viewer {
 public:
  // Starts the viewer with DISPLAY set to `display_name` (or unset when empty).
  explicit Viewer(const std::string& display_name);
  // Starts another program the same way, for measuring it against the viewer.
  Viewer(const std::string& display_name, const std::vector<std::string>& command);
  ~Viewer();
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  int pid() const { return pid_; }
  // Exit status once ended; nothing while it runs after `timeout`.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  bool Running();
  std::string Stderr();

 private:
  int pid_ = -1;
  int stderr_fd_ = -1;
  std::optional<int> status_;
};

// Runs a command line built by the tests from fixed words and numbers.
int Run(const std::string& command);

class WindowProbe {
 public:
  WindowProbe(XvfbServer& server, int pid);

  // The viewer's visible top-level window; 0 when none appeared in time.
  unsigned long FindWindow(std::chrono::milliseconds timeout);
  std::string Caption(unsigned long window);
  std::pair<int, int> Size(unsigned long window);
  // Minimum and maximum size the window asks the window manager for.
  std::optional<std::pair<std::pair<int, int>, std::pair<int, int>>> SizeHints(
      unsigned long window);
  Shot Capture(unsigned long window);
  // A part of the window only: far quicker, and it keeps the server free.
  Shot CaptureArea(unsigned long window, int x, int y, int width, int height);
  // What a window manager sends when its close button is pressed.
  void RequestClose(unsigned long window);

  // Real input through the X test extension, by xdotool.
  void Focus(unsigned long window);
  void Type(const std::string& keys);
  void Key(const std::string& keysym);
  void MoveTo(unsigned long window, int x, int y);
  void Click();
  void DoubleClick();
  void ParkPointer();

 private:
  XvfbServer& server_;
  int pid_;
  std::string xdotool_;
};

}  // namespace vva::xtest
