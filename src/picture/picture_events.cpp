#include "picture/picture_events.h"

#include "input/key_handler.h"
#include "input/pointer_handlers.h"
#include "input/text_codes.h"
#include "picture/picture_geometry.h"
#include "picture/pointer_units.h"

namespace vva {

bool OverPictureInterior(int x, int y) {
  using namespace picture_area;
  return x >= kEdge && x < kEdge + kFrameWidth && y >= kEdge && y < kClientHeight;
}

void PictureEvents::TextTyped(std::string_view utf8) {
  for (char16_t code : TypedTextToCodes(utf8)) OnPictureKey(state_, quit_, code);
}

void PictureEvents::EscapePressed() {
  OnPictureKey(state_, quit_, kEscapeCode);
}

void PictureEvents::ButtonPressed(int x, int y, bool primary, int clicks) {
  const bool on_picture = OverPictureInterior(x, y);
  // The windowing library counts a double click wherever its first press
  // landed; it is the picture's only when that press was on the picture too.
  const bool after_picture_press = last_primary_on_picture_;
  if (primary) last_primary_on_picture_ = on_picture;
  if (!on_picture) return;
  captured_ = true;
  if (!primary) return;
  // The first press of a double click has already arrived as a click.
  if (clicks >= 2 && after_picture_press) {
    OnPictureDoubleClick(quit_);
  } else {
    OnPictureClick(state_);
  }
}

void PictureEvents::ButtonReleased(bool any_button_still_down) {
  if (!any_button_still_down) captured_ = false;
}

void PictureEvents::PointerMoved(int x, int y, std::int16_t buttons, std::int16_t shift) {
  if (!captured_ && !OverPictureInterior(x, y)) return;
  const PointerUnits at = ToPointerUnits(x - picture_area::kEdge, y - picture_area::kEdge);
  OnPicturePointerMove(state_, buttons, shift, at.xpos, at.ypos);
}

}  // namespace vva
