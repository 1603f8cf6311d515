#pragma once

#include <SDL.h>

#include <cstdint>

#include "picture/picture_events.h"
#include "picture/picture_geometry.h"
#include "picture/picture_layout.h"

namespace vva {

// What an event asks of the window itself, beyond the picture's handlers.
enum class WindowRequest { kNone, kRepaint, kClose, kCheckScale };

// Turns the windowing library's events into the picture area's input: typed
// text, Esc, presses, releases and moves in client pixels, measured from the
// client area wherever it is centred in a window made larger. The library
// reports the pointer in device pixels; the picture's handlers get picture
// pixels, the same at every scale.
class EventTranslation {
 public:
  explicit EventTranslation(PictureEvents& events) : events_(events) {}

  WindowRequest Translate(const SDL_Event& event);
  // The window is now drawn as `layout` says, in a window of the given size.
  void LayoutChanged(const PictureLayout& layout, int window_width, int window_height);

 private:
  struct PicturePoint {
    int x;
    int y;
  };
  PicturePoint ToPicture(int device_x, int device_y) const;

  PictureEvents& events_;
  std::uint32_t buttons_down_ = 0;
  PictureLayout layout_;
  picture_area::ClientOrigin origin_;
};

}  // namespace vva
