#pragma once

#include <cstdint>
#include <string_view>

#include "input/quit_request.h"
#include "playback/playback_state.h"

namespace vva {

// Routes the picture area's input, in picture pixels and typed text, to the
// key and pointer handlers. It decides what counts as a picture event: the
// pointer over the interior, or anywhere while a button pressed on the
// picture holds it captured.
class PictureEvents {
 public:
  PictureEvents(PlaybackState& state, QuitRequest& quit) : state_(state), quit_(quit) {}

  void TextTyped(std::string_view utf8);
  void EscapePressed();
  // `clicks` counts the presses of a multi-click: 1, then 2 for a double click,
  // which quits only when both presses were on the picture.
  void ButtonPressed(int x, int y, bool primary, int clicks);
  void ButtonReleased(bool any_button_still_down);
  void PointerMoved(int x, int y, std::int16_t buttons, std::int16_t shift);

  bool captured() const { return captured_; }

 private:
  PlaybackState& state_;
  QuitRequest& quit_;
  bool captured_ = false;
  bool last_primary_on_picture_ = false;
};

// Whether picture pixel (x, y), counted from the client area's corner, lies
// over the picture interior inside the window.
bool OverPictureInterior(int x, int y);

}  // namespace vva
