#pragma once

#include <SDL.h>

#include <cstdint>

#include "picture/picture_events.h"
#include "picture/picture_geometry.h"
#include "picture/picture_layout.h"

namespace vva {

// What an event asks of the window itself, beyond the picture's handlers.
// kCheckScale: the window's size or scale may have changed (a move to
// another display, a compositor's new scale); MainWindow::CheckScale
// measures it and lays it out again.
enum class WindowRequest { kNone, kRepaint, kClose, kCheckScale };

// Turns the windowing library's events into the picture area's input: typed
// text, Esc, and presses, releases and moves in picture pixels, measured from
// the client area's corner wherever it is centred in a window made larger.
// The library reports the pointer in the pixels it counts the window's size
// in: device pixels on X11, Windows and the page, picture pixels on Wayland
// (a scale's worth of device pixels each). The picture's handlers get
// picture pixels, the same at every scale.
class EventTranslation {
 public:
  explicit EventTranslation(PictureEvents& events) : events_(events) {}

  WindowRequest Translate(const SDL_Event& event);
  // The window is now drawn as `layout` says, in a window of the given size
  // in device pixels; each pixel the library reports the pointer in is
  // `pixel_scale` device pixels (DisplayConnection::PixelScale).
  void LayoutChanged(const PictureLayout& layout, int pixel_width, int pixel_height,
                     double pixel_scale);

 private:
  struct PicturePoint {
    int x;
    int y;
  };
  PicturePoint ToPicture(int window_x, int window_y) const;

  PictureEvents& events_;
  std::uint32_t buttons_down_ = 0;
  PictureLayout layout_;
  picture_area::ClientOrigin origin_;
  double pixel_scale_ = 1.0;
};

}  // namespace vva
