/*
 * Reports a non-empty message on standard error and on the platform's error display, then ends the
 * process, with SDL shut down first or not at all.
 */
#include "ui/program_exit.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/platform.h"

namespace vva {
namespace {

void Report(std::string_view message) {
  if (message.empty()) return;
  const std::string line = std::string(kProgramName) + ": " + std::string(message);
  std::fprintf(stderr, "%s\n", line.c_str());
  platform::ShowErrorLine(line);
}

}  // namespace

void ExitProgram(int status, std::string_view message) {
  Report(message);
  SDL_Quit();
  platform::EndProcess(status);
}

void ExitProgramNow(int status, std::string_view message) {
  Report(message);
  // _Exit flushes no streams, so the reported line is flushed here first.
  std::fflush(stderr);
  std::_Exit(status);
}

}  // namespace vva
