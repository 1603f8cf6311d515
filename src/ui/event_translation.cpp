#include "ui/event_translation.h"

namespace vva {

WindowRequest EventTranslation::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return WindowRequest::kClose;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        origin_ = picture_area::CentredOrigin(event.window.data1, event.window.data2);
        return WindowRequest::kRepaint;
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
    case SDL_MOUSEBUTTONDOWN:
      buttons_down_ |= SDL_BUTTON(event.button.button);
      events_.ButtonPressed(event.button.x - origin_.x, event.button.y - origin_.y,
                            event.button.button == SDL_BUTTON_LEFT, event.button.clicks);
      break;
    case SDL_MOUSEBUTTONUP:
      buttons_down_ &= ~SDL_BUTTON(event.button.button);
      events_.ButtonReleased(buttons_down_ != 0);
      break;
    case SDL_MOUSEMOTION:
      events_.PointerMoved(event.motion.x - origin_.x, event.motion.y - origin_.y,
                           static_cast<std::int16_t>(event.motion.state),
                           static_cast<std::int16_t>(SDL_GetModState() & KMOD_SHIFT ? 1 : 0));
      break;
    default:
      break;
  }
  return WindowRequest::kNone;
}

}  // namespace vva
