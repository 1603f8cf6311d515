/*
 * Translates SDL events: window events become a WindowRequest for the caller, while input goes to
 * the PictureEvents handlers with pointer positions in picture pixels. ToPicture reads the layout,
 * centred origin and scale that the last LayoutChanged stored, so positions follow the newest
 * layout.
 */
#include "ui/event_translation.h"

#include <cmath>

namespace vva {

void EventTranslation::LayoutChanged(const PictureLayout& layout, int pixel_width, int pixel_height,
                                     double pixel_scale) {
  layout_ = layout;
  // The origin is in device pixels, where the client area sits centred in a window that may be
  // larger than it.
  origin_ = picture_area::CentredOrigin(pixel_width, pixel_height, layout_.client_width(),
                                        layout_.client_height());
  pixel_scale_ = pixel_scale;
}

EventTranslation::PicturePoint EventTranslation::ToPicture(int window_x, int window_y) const {
  const auto device = [this](int reported) {
    // Rounds to the nearest device pixel, halves away from zero: at scale 1.5 a reported 101
    // becomes 151.5, then 152.
    return static_cast<int>(std::lround(reported * pixel_scale_));
  };
  // The origin is taken off in device pixels, and only the difference is turned into picture
  // pixels.
  return {layout_.ToPicturePixels(device(window_x) - origin_.x),
          layout_.ToPicturePixels(device(window_y) - origin_.y)};
}

WindowRequest EventTranslation::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return WindowRequest::kClose;
    case SDL_WINDOWEVENT:
      // On another display the screen's scale may be another; a Wayland
      // compositor tells of a new scale as a change of the window's size in
      // pixels.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
        return WindowRequest::kCheckScale;
      }
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) return WindowRequest::kRepaint;
      break;
    case SDL_TEXTINPUT:
      events_.TextTyped(event.text.text);
      break;
    case SDL_KEYDOWN:
      // Esc types no text, so it is the one key taken as a key.
      if (event.key.keysym.sym == SDLK_ESCAPE) events_.EscapePressed();
      break;
    case SDL_MOUSEBUTTONDOWN: {
      // One bit per button, set on press and cleared on release, so a release can tell whether any
      // other button is still held.
      buttons_down_ |= SDL_BUTTON(event.button.button);
      const PicturePoint at = ToPicture(event.button.x, event.button.y);
      events_.ButtonPressed(at.x, at.y, event.button.button == SDL_BUTTON_LEFT,
                            event.button.clicks);
      break;
    }
    case SDL_MOUSEBUTTONUP:
      buttons_down_ &= ~SDL_BUTTON(event.button.button);
      events_.ButtonReleased(buttons_down_ != 0);
      break;
    case SDL_MOUSEMOTION: {
      const PicturePoint at = ToPicture(event.motion.x, event.motion.y);
      // The motion state is SDL's mask of held buttons; the last argument is 1 while either Shift
      // key is down.
      events_.PointerMoved(at.x, at.y, static_cast<std::int16_t>(event.motion.state),
                           static_cast<std::int16_t>(SDL_GetModState() & KMOD_SHIFT ? 1 : 0));
      break;
    }
    default:
      break;
  }
  // Input events and every other window event ask nothing of the window itself.
  return WindowRequest::kNone;
}

}  // namespace vva
