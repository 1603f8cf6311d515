// Windows: one desktop and one video driver, always there; errors go to a
// message box as well, since a program started from Explorer has no console.
#include <SDL.h>
#include <windows.h>

#include <cstdlib>

#include "ui/platform.h"

namespace vva::platform {

bool PrepareVideo(std::string& /*error*/) {
  // On a scaled desktop the system enlarges the window as a whole, so it
  // keeps its size in logical units and its pointer coordinates; the frames
  // have no finer pixels to show anyway.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "unaware");
  return true;
}

bool StartVideo() {
  return SDL_Init(SDL_INIT_VIDEO) == 0;
}

void VideoStarted() {}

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
