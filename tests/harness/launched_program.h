#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vva::harness {

// A program started by the harness on a display: the viewer, or one it is
// measured against.
class LaunchedProgram {
 public:
  // Variables set for the program, each to its value, or unset when the
  // value is empty; the rest of the environment is the harness's own.
  using Environment = std::vector<std::pair<std::string, std::string>>;

  // Starts `command` (its first word looked up on PATH) with DISPLAY set to
  // `display_name`, or unset when that is empty, and no Wayland display.
  LaunchedProgram(const std::string& display_name, const std::vector<std::string>& command);
  LaunchedProgram(const Environment& environment, const std::vector<std::string>& command);
  ~LaunchedProgram();
  LaunchedProgram(const LaunchedProgram&) = delete;
  LaunchedProgram& operator=(const LaunchedProgram&) = delete;

  int pid() const { return pid_; }
  // Exit status once ended; nothing while it runs after `timeout`.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  bool Running();
  // What it has written to stderr since the last call.
  std::string Stderr();

 private:
  int pid_ = -1;
  int stderr_fd_ = -1;
  std::optional<int> status_;
};

// Whether `program` names an executable file, directly or on PATH.
bool Installed(const std::string& program);

}  // namespace vva::harness
