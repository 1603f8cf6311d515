#include "picture/present_schedule.h"

#include <utility>

namespace vva {

void PresentSchedule::Shown(FrameRef frame) {
  newest_ = std::move(frame);
  pending_ = true;
}

void PresentSchedule::Exposed() {
  repaint_ = true;
}

PresentOrder PresentSchedule::Due() {
  const auto now = clock_.Now();
  if (!repaint_ && (!pending_ || now - last_present_ < refresh_interval_ - tolerance())) return {};
  PresentOrder order{PresentOrder::Kind::kWhole, {}, newest_};
  // Only what differs from the screen is sent, unless the screen lost it.
  if (!repaint_ && newest_ && on_screen_) {
    ChangedArea area = areas_.Between(*on_screen_, *newest_);
    order = area.empty() ? PresentOrder{}
                         : PresentOrder{PresentOrder::Kind::kArea, std::move(area), newest_};
  }
  // An unchanged frame counts as presented too: the screen already shows it.
  on_screen_ = newest_;
  pending_ = false;
  repaint_ = false;
  last_present_ = now;
  return order;
}

}  // namespace vva
