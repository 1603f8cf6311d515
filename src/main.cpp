#include <cstdio>
#include <string>

#include "frames/embedded_frames.h"
#include "ui/main_window.h"

int main() {
  std::string error;
  auto window = vva::MainWindow::Open(vva::EmbeddedFramePack(), error);
  if (!window) {
    std::fprintf(stderr, "%s: %s\n", vva::kProgramName, error.c_str());
    return 1;
  }
  window->Run();
}
