#include "ui/program_exit.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vva {

void ExitProgram(int status, std::string_view message) {
  if (!message.empty()) {
    std::fprintf(stderr, "%s: %.*s\n", kProgramName, static_cast<int>(message.size()),
                 message.data());
#ifdef _WIN32
    // A program started from Explorer has no console to print on: the same
    // line goes to the user in a message box.
    const std::string line = std::string(kProgramName) + ": " + std::string(message);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kProgramName, line.c_str(), nullptr);
#endif
  }
  SDL_Quit();
  std::exit(status);
}

}  // namespace vva
