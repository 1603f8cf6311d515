#include "ui/program_exit.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace vva {

void ExitProgram(int status, std::string_view message) {
  if (!message.empty()) {
    std::fprintf(stderr, "%s: %.*s\n", kProgramName, static_cast<int>(message.size()),
                 message.data());
  }
  SDL_Quit();
  std::exit(status);
}

}  // namespace vva
