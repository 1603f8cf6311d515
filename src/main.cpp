#include <cstdlib>
#include <string>

#include "frames/embedded_frames.h"
#include "ui/main_window.h"
#include "ui/program_exit.h"

// The arguments are unused, but SDL's Windows entry point calls main with them.
int main(int /*argc*/, char** /*argv*/) {
  std::string error;
  auto window = vva::MainWindow::Open(vva::EmbeddedFramePack(), vva::EmbeddedFramePack2x(), error);
  if (!window) vva::ExitProgram(EXIT_FAILURE, error);
  window->Run();
}
