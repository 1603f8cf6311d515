#include <cstdlib>
#include <string>

#include "frames/embedded_frames.h"
#include "ui/main_window.h"
#include "ui/program_exit.h"

int main() {
  std::string error;
  auto window = vva::MainWindow::Open(vva::EmbeddedFramePack(), error);
  if (!window) vva::ExitProgram(EXIT_FAILURE, error);
  window->Run();
}
