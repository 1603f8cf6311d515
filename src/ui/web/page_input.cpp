// What the page's own controls and its touch handling hand the program: the
// same events as a key of the caption or a click on the picture, put in the
// queue the program reads its input from. page.js calls these (exported by
// packaging/web/CMakeLists.txt).
#include <SDL.h>
#include <emscripten.h>

namespace {

constexpr int kEscape = 27;

Uint32 PictureWindowId() {
  SDL_Window* window = SDL_GetMouseFocus();
  if (window == nullptr) window = SDL_GetKeyboardFocus();
  return window != nullptr ? SDL_GetWindowID(window) : 0;
}

void Push(SDL_Event& event) {
  event.common.timestamp = SDL_GetTicks();
  SDL_PushEvent(&event);
}

}  // namespace

extern "C" {

// A key of the caption from a control: Esc as the key, which types nothing;
// any other as the character it types, which is what the program takes.
EMSCRIPTEN_KEEPALIVE void VvaPageKey(int code) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_Event event{};
  if (code == kEscape) {
    event.type = SDL_KEYDOWN;
    event.key.windowID = PictureWindowId();
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    event.key.keysym.sym = SDLK_ESCAPE;
  } else if (code >= ' ' && code < 0x7f) {
    event.type = SDL_TEXTINPUT;
    event.text.windowID = PictureWindowId();
    event.text.text[0] = static_cast<char>(code);
  } else {
    return;
  }
  Push(event);
}

// A tap on the picture: a press and release of the primary button where
// the pointer is (page.js has moved it there), always a single click. SDL
// counts the clicks of its own button events by its own clock, so that two
// quick taps sent as presses would make a double click, which ends the
// program; these events do not go through that count at all, and a mouse's
// double click still does.
EMSCRIPTEN_KEEPALIVE void VvaPageTap() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = PictureWindowId();
  press.button.button = SDL_BUTTON_LEFT;
  press.button.state = SDL_PRESSED;
  press.button.clicks = 1;
  press.button.x = x;
  press.button.y = y;
  SDL_Event release = press;
  release.type = SDL_MOUSEBUTTONUP;
  release.button.state = SDL_RELEASED;
  Push(press);
  Push(release);
}

}  // extern "C"
