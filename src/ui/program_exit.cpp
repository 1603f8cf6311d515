#include "ui/program_exit.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace vva {
namespace {

void Report(std::string_view message) {
  if (!message.empty()) {
    std::fprintf(stderr, "%s: %.*s\n", kProgramName, static_cast<int>(message.size()),
                 message.data());
  }
}

}  // namespace

void ExitProgram(int status, std::string_view message) {
  Report(message);
  SDL_Quit();
  std::exit(status);
}

void ExitProgramNow(int status, std::string_view message) {
  Report(message);
  std::fflush(stderr);
  std::_Exit(status);
}

}  // namespace vva
