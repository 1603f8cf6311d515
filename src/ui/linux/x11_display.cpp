#include "ui/linux/x11_display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>

#include <cstdlib>

#include "ui/program_exit.h"
#include "ui/sdl_handles.h"

namespace vva::x11 {
namespace {

int OnXError(Display* /*display*/, XErrorEvent* error) {
  // Xlib's handler cannot call back into the display, so no further request
  // (such as closing the window) is made on the way out.
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    ExitProgramNow(EXIT_FAILURE, "the window was destroyed by another program");
  }
  ExitProgramNow(EXIT_FAILURE, "the display refused a request (X error " +
                                   std::to_string(error->error_code) + ", request " +
                                   std::to_string(error->request_code) + ")");
}

}  // namespace

void ReportErrorsOnOneLine() {
  XSetErrorHandler(OnXError);
}

std::string DrawableVisualId() {
  // The library hands out its X connection only through a window.
  const sdl::WindowPtr probe(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN));
  if (!probe) return {};
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(probe.get(), &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return {};
  }
  Display* display = info.info.x11.display;
  // 24 bits first; a 10-bit screen usually offers only the compositing
  // visual of 32 bits, whose alpha the window keeps opaque.
  for (const int depth : {24, 32}) {
    XVisualInfo visual{};
    if (XMatchVisualInfo(display, DefaultScreen(display), depth, TrueColor, &visual) == 0) {
      continue;
    }
    const auto red = static_cast<Uint32>(visual.red_mask);
    const auto green = static_cast<Uint32>(visual.green_mask);
    const auto blue = static_cast<Uint32>(visual.blue_mask);
    const Uint32 alpha = depth == 32 ? ~(red | green | blue) : 0;
    if (SDL_MasksToPixelFormatEnum(32, red, green, blue, alpha) != SDL_PIXELFORMAT_UNKNOWN) {
      return std::to_string(visual.visualid);
    }
  }
  return {};
}

double ResourceScale(SDL_Window* window) {
  constexpr double kUnscaledDpi = 96;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return 1;
  // Xlib read the resources with the connection: no round trip here.
  const char* resources = XResourceManagerString(info.info.x11.display);
  if (resources == nullptr) return 1;
  XrmInitialize();
  const XrmDatabase database = XrmGetStringDatabase(resources);
  if (database == nullptr) return 1;
  double scale = 1;
  char* type = nullptr;
  XrmValue value{};
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) == True &&
      value.addr != nullptr) {
    const double dpi = std::strtod(value.addr, nullptr);
    if (dpi > 0) scale = dpi / kUnscaledDpi;
  }
  XrmDestroyDatabase(database);
  return scale;
}

}  // namespace vva::x11
