// The web page: the page's canvas is the one display, always there; the
// page hears of the end through the runtime.
#include "ui/platform.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

#include "ui/web/playing_window.h"

namespace vva::platform {

bool PrepareVideo(std::string& /*error*/) {
  // The keyboard is the page's as much as the program's: the keys are
  // listened for on the picture alone, so that they reach the program only
  // while the picture has the focus, and the page's other controls and the
  // browser's own keys keep theirs (page.js passes the program only the
  // caption's keys). By default SDL listens on the whole window.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  return true;
}

bool StartVideo() {
  return SDL_Init(SDL_INIT_VIDEO) == 0;
}

void VideoStarted() {}

Uint32 WindowFlags() {
  return 0;
}

void WindowShown(SDL_Window* /*window*/) {}

// Device pixels per CSS pixel: the screen's own scale times the page's
// zoom. The canvas keeps its size on the page (page.css) whatever it holds,
// so its pixels are the screen's where they are as many as this says.
double ScreenScale(SDL_Window* /*window*/) {
  return emscripten_get_device_pixel_ratio();
}

// The page's script says when the ratio changes (a zoom, a move to another
// screen) and calls in for it (web/page_scale.cpp): nothing to follow here.
void FollowScreenScale(SDL_Window* /*window*/) {}

void WindowPlays(MainWindow& window) {
  SetPlayingWindow(window);
}

// The line on standard error reaches the page's status line.
void ShowErrorLine(std::string_view /*line*/) {}

void EndProcess(int status) {
  // The browser's frame callback counts as work in progress, which keeps the
  // runtime alive through a plain exit: the page would never hear of the
  // end. Forcing the exit ends the runtime, which stops the loop for good,
  // and tells the page (Module.onExit) with the status.
  emscripten_force_exit(status);
  std::exit(status);
}

}  // namespace vva::platform
