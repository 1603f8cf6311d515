#include "picture/present_schedule.h"

#include <utility>

namespace vva {

void PresentSchedule::Shown(PictureRef picture) {
  newest_ = std::move(picture);
  pending_ = true;
}

void PresentSchedule::Exposed() {
  repaint_ = true;
}

PresentOrder PresentSchedule::Due() {
  const auto now = clock_.Now();
  PresentOrder order;
  if (repaint_) {
    order = {PresentOrder::Kind::kWhole, {}, newest_};
  } else if (!pending_ || now - last_present_ < refresh_interval_) {
    return order;
  } else if (newest_ && on_screen_) {
    const PixelRect area = areas_.Between(*on_screen_, *newest_);
    if (!area.empty()) order = {PresentOrder::Kind::kArea, area, newest_};
  } else {
    order = {PresentOrder::Kind::kWhole, {}, newest_};
  }
  // An unchanged frame counts as presented too: the screen already shows it.
  on_screen_ = newest_;
  pending_ = false;
  repaint_ = false;
  last_present_ = now;
  return order;
}

}  // namespace vva
