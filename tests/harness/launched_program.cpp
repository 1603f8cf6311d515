/*
 * Starts a program by fork and exec with some variables set or unset, and keeps the read end of a
 * pipe on its stderr. Its end is found by polling waitpid; the status is kept in status_ once
 * known, so WaitForExit, Running and the destructor never reap the same child twice. The
 * destructor kills and reaps only a child whose status is still unknown. Installed checks each
 * PATH folder for an executable file of that name.
 */
#include "launched_program.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <thread>

namespace vva::harness {
namespace {

using namespace std::chrono_literals;

// The exit code once reaped, or 128 plus the signal for a killed child (SIGKILL gives 137);
// nothing while it still runs without blocking, or when waitpid fails.
std::optional<int> Reap(int pid, bool block) {
  int status = 0;
  const int r = waitpid(pid, &status, block ? 0 : WNOHANG);
  if (r != pid) return std::nullopt;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

}  // namespace

// Empty values unset WAYLAND_DISPLAY and SDL_VIDEODRIVER, so neither is passed on from the
// harness's own environment.
LaunchedProgram::LaunchedProgram(const std::string& display_name,
                                 const std::vector<std::string>& command)
    : LaunchedProgram(
          Environment{{"DISPLAY", display_name}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
          command) {}

LaunchedProgram::LaunchedProgram(const Environment& environment,
                                 const std::vector<std::string>& command) {
  // Built before fork, so the child only reads it; the pointers stay valid while `command` lives.
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) {
    status_ = 127;  // never started; there is no child to wait for
    return;
  }
  // A failed fork also sets status_, so the destructor sends no kill.
  pid_ = fork();
  if (pid_ < 0) {
    status_ = 127;
    close(fds[0]);
    close(fds[1]);
    return;
  }
  if (pid_ == 0) {
    // Only stderr goes to the pipe; stdin and stdout stay the harness's own.
    dup2(fds[1], 2);
    close(fds[0]);
    for (const auto& [name, value] : environment) {
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    execvp(argv[0], argv.data());
    // A command that cannot be run ends with 127, the same status as one that never started.
    _exit(127);
  }
  // The parent drops its write end, so the pipe's end of file comes from the child's side alone.
  close(fds[1]);
  stderr_fd_ = fds[0];
}

LaunchedProgram::~LaunchedProgram() {
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    Reap(pid_, true);
  }
  if (stderr_fd_ >= 0) close(stderr_fd_);
}

std::optional<int> LaunchedProgram::WaitForExit(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  // With a timeout of 0 this reaps once without blocking; otherwise it polls every 10 ms.
  while (!status_) {
    status_ = Reap(pid_, false);
    if (status_ || std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(10ms);
  }
  return status_;
}

bool LaunchedProgram::Running() {
  return !WaitForExit(0ms).has_value();
}

// Zero-timeout poll: only what is already in the pipe is read, and nothing gives an empty string.
std::string LaunchedProgram::Stderr() {
  std::string text;
  char buffer[256];
  pollfd p{stderr_fd_, POLLIN, 0};
  while (poll(&p, 1, 0) > 0) {
    const ssize_t n = read(stderr_fd_, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

bool Installed(const std::string& program) {
  // A name with a slash is checked as a path itself, not on PATH.
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    if (!dir.empty() && access((std::string(dir) + "/" + program).c_str(), X_OK) == 0) {
      return true;
    }
    // Empty entries are skipped: "/usr/bin::/bin" tries "/usr/bin" and "/bin".
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return false;
}

}  // namespace vva::harness
