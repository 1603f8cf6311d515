#include "xvfb_server.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vva::harness {

XvfbServer::XvfbServer(int width, int height, int depth) {
  int fds[2];
  if (pipe(fds) != 0) return;
  const std::string screen =
      std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(fds[1], 3);
    // The server's chatter goes nowhere; where /dev/null cannot be opened
    // it goes to the test's own output rather than to a closed descriptor.
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      dup2(devnull, 1);
      dup2(devnull, 2);
    }
    // -noreset: without it the server resets whenever its last client
    // leaves, and the pointer jumps back to the middle of the screen.
    execl(VVA_XVFB_PATH, "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten",
          "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) return;
  name_ = ":" + number;
  display_ = XOpenDisplay(name_.c_str());
  // Xlib's own handler ends the process. Every query sets its own trap and
  // reports its errors; one that slips past them (a request whose error
  // comes back later) must not end a test or a measurement either.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

XvfbServer::~XvfbServer() {
  if (display_ != nullptr) XCloseDisplay(static_cast<Display*>(display_));
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

}  // namespace vva::harness
