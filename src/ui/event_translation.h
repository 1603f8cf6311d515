#pragma once

#include <SDL.h>

#include <cstdint>

#include "picture/picture_events.h"
#include "picture/picture_geometry.h"

namespace vva {

// What an event asks of the window itself, beyond the picture's handlers.
enum class WindowRequest { kNone, kRepaint, kClose };

// Turns the windowing library's events into the picture area's input: typed
// text, Esc, presses, releases and moves in client pixels, measured from the
// client area wherever it is centred in a window made larger.
class EventTranslation {
 public:
  explicit EventTranslation(PictureEvents& events) : events_(events) {}

  WindowRequest Translate(const SDL_Event& event);

 private:
  PictureEvents& events_;
  std::uint32_t buttons_down_ = 0;
  picture_area::ClientOrigin origin_;
};

}  // namespace vva
