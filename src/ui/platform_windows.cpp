// Windows: one desktop and one video driver, always there; errors go to a
// message box as well, since a program started from Explorer has no console.
#include <SDL.h>
#include <windows.h>

#include <cstdlib>

#include "ui/platform.h"

namespace vva::platform {

bool PrepareVideo(std::string& /*error*/) {
  // The program draws at each monitor's own scale, so the system must not
  // enlarge its window as a bitmap: it is aware of every monitor's DPI (as
  // its manifest says too), and its window and pointer work in device
  // pixels. SDL is told again in case the manifest is lost in a repack.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  return true;
}

bool StartVideo() {
  return SDL_Init(SDL_INIT_VIDEO) == 0;
}

void VideoStarted() {}

double ScreenScale(SDL_Window* window) {
  // The DPI the user set for the monitor, 96 being 100 %.
  constexpr float kUnscaledDpi = 96;
  const int display = SDL_GetWindowDisplayIndex(window);
  float dpi = 0;
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0) {
    return 1;
  }
  return dpi / kUnscaledDpi;
}

void ShowErrorLine(std::string_view line) {
  // The system's own box, not SDL's, which needs a video driver that may be
  // the very thing that failed.
  const std::string text8(line);
  const int length = MultiByteToWideChar(CP_UTF8, 0, text8.c_str(), -1, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text8.c_str(), -1, text.data(), length);
  MessageBoxW(nullptr, text.c_str(), L"dornavel-vva", MB_OK | MB_ICONERROR);
}

void EndProcess(int status) {
  std::exit(status);
}

}  // namespace vva::platform
