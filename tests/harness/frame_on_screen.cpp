#include "frame_on_screen.h"

#include <cstdio>
#include <thread>

#include "capture.h"
#include "frames/frame_store.h"
#include "viewer.h"

namespace vva::harness {

SlotReading ReadSlot(XvfbServer& server, WindowId window, const FrameCatalogue& catalogue) {
  // The picture area only: one request, and a third less to read than the
  // whole window, so that the tests can sample quickly even when slowed down.
  // At the catalogue's scale: the viewer draws the picture there.
  const Point origin = catalogue.origin();
  const FrameSize size = catalogue.layout().frame;
  const XReply<Capture> capture =
      CaptureArea(server, window, {origin.x, origin.y, size.width, size.height});
  if (!capture) return {std::nullopt, false, "the capture failed: " + capture.error};
  if (const auto slot = catalogue.ExactSlot(*capture, {0, 0})) return {slot, true, {}};
  const FrameCatalogue::Match nearest = catalogue.Identify(*capture, {0, 0});
  char text[160];
  std::snprintf(text, sizeof text,
                "the picture area shows no frame exactly (nearest: slot %d, %.2f off per "
                "channel on average)",
                nearest.slot, nearest.mean_difference);
  return {std::nullopt, true, text};
}

SlotReading SettleOnFrame(XvfbServer& server, WindowId window, const FrameCatalogue& catalogue,
                          std::chrono::milliseconds interval) {
  SlotReading last = ReadSlot(server, window, catalogue);
  for (int more = 0; more < 20 && last.captured; ++more) {
    std::this_thread::sleep_for(interval);
    SlotReading now = ReadSlot(server, window, catalogue);
    if (now.slot && now.slot == last.slot) return now;
    last = std::move(now);
  }
  if (last.slot) return {std::nullopt, true, "the machine did not stand still"};
  return last;
}

}  // namespace vva::harness
