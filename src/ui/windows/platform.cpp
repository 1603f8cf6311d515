// Windows: one desktop and one video driver, always there; errors go to a
// message box as well, since a program started from Explorer has no console.
#include "ui/platform.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include <cstdlib>

namespace vva::platform {
namespace {

// The DPI the user set for a monitor at 100 %.
constexpr float kUnscaledDpi = 96;

// How Windows tells the window that its DPI changed: the window was dragged
// to a monitor of another scale, or the user set its monitor's scale anew.
// The message is sent straight to the window's procedure, past the message
// queue (and SDL's message hook), and SDL, which does not scale windows
// itself, only keeps the window's size in pixels; so the program puts its
// own procedure before SDL's to hear of it. The window's new DPI comes with
// the message.
struct DpiFollower {
  SDL_Window* window = nullptr;
  WNDPROC sdl_procedure = nullptr;
  // The window's DPI as the last such message gave it; 0 before one came.
  UINT window_dpi = 0;
};
DpiFollower follower;

LRESULT CALLBACK FollowingProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // SDL moves the window where Windows suggests first.
  const LRESULT result = CallWindowProcW(follower.sdl_procedure, hwnd, message, wparam, lparam);
  if (message == WM_DPICHANGED) {
    follower.window_dpi = HIWORD(wparam);
    // Told as a change of display, after which the main window asks for the
    // scale again.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(follower.window);
    event.window.event = SDL_WINDOWEVENT_DISPLAY_CHANGED;
    event.window.data1 = SDL_GetWindowDisplayIndex(follower.window);
    SDL_PushEvent(&event);
  }
  return result;
}

}  // namespace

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

void FollowScreenScale(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WINDOWS) {
    return;
  }
  HWND hwnd = info.info.win.window;
  follower.window = window;
  // The window's procedure comes back as an integer: that is the API.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  follower.sdl_procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FollowingProcedure));
}

Uint32 WindowFlags() {
  return 0;
}

void WindowShown(SDL_Window* /*window*/) {}

// No code outside the event queue calls in.
void WindowPlays(MainWindow& /*window*/) {}

double ScreenScale(SDL_Window* window) {
  // The window's own DPI, once Windows has told it; until then its
  // monitor's, 96 being 100 %.
  if (window == follower.window && follower.window_dpi > 0) {
    return static_cast<double>(follower.window_dpi) / kUnscaledDpi;
  }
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
