#include "ui/program_exit.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace vva {
namespace {

void Report(std::string_view message) {
  if (!message.empty()) {
    std::fprintf(stderr, "%s: %.*s\n", kProgramName, static_cast<int>(message.size()),
                 message.data());
#ifdef _WIN32
    // A program started from Explorer has no console to print on: the same
    // line goes to the user in a message box. It is the system's own box, not
    // SDL's, which needs a video driver that may be the very thing that failed.
    const std::string line = std::string(kProgramName) + ": " + std::string(message);
    const int length = MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, text.data(), length);
    MessageBoxW(nullptr, text.c_str(), L"dornavel-vva", MB_OK | MB_ICONERROR);
#endif
  }
}

}  // namespace

void ExitProgram(int status, std::string_view message) {
  Report(message);
  SDL_Quit();
#ifdef __EMSCRIPTEN__
  // In a web page the browser's frame callback counts as work in progress,
  // which keeps the runtime alive through a plain exit: the page would never
  // hear of the end. Forcing the exit ends the runtime, which stops the loop
  // for good, and tells the page (Module.onExit) with the status.
  emscripten_force_exit(status);
#endif
  std::exit(status);
}

void ExitProgramNow(int status, std::string_view message) {
  Report(message);
  std::fflush(stderr);
  std::_Exit(status);
}

}  // namespace vva
