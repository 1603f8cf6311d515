/*
 * Tells which embedded frame the viewer's picture area shows at the moment. ReadSlot captures only
 * the picture rectangle through a ClientCapture callable and looks for an exact hash match;
 * failing that, it describes the nearest slot and its distance. SettleOnFrame keeps sampling until
 * two readings in a row name the same slot. The overloads taking a server and a window wrap
 * CaptureArea in a callable and forward to these.
 */
#include "frame_on_screen.h"

#include <cstdio>
#include <thread>

#include "capture.h"
#include "frames/frame_store.h"
#include "viewer.h"

namespace vva::harness {

namespace {

ClientCapture FromX(XvfbServer& server, WindowId window) {
  // The server is captured by reference, so the callable must not outlive it.
  return [&server, window](const Area& area) { return CaptureArea(server, window, area); };
}

}  // namespace

SlotReading ReadSlot(const ClientCapture& capture_area, const FrameCatalogue& catalogue) {
  // The picture area only: one request, and a third less to read than the
  // whole window, so that the tests can sample quickly even when slowed down.
  // At the catalogue's scale: the viewer draws the picture there.
  const Point origin = catalogue.origin();
  const FrameSize size = catalogue.layout().frame;
  const XReply<Capture> capture = capture_area({origin.x, origin.y, size.width, size.height});
  if (!capture) return {std::nullopt, false, "the capture failed: " + capture.error};
  // The capture holds the picture alone, so the frame is looked up at 0,0 and not at
  // catalogue.origin().
  if (const auto slot = catalogue.ExactSlot(*capture, {0, 0})) return {slot, true, {}};
  const FrameCatalogue::Match nearest = catalogue.Identify(*capture, {0, 0});
  char text[160];
  std::snprintf(text, sizeof text,
                "the picture area shows no frame exactly (nearest: slot %d, %.2f off per "
                "channel on average)",
                nearest.slot, nearest.mean_difference);
  // captured stays true here: the read worked and only no frame matched, so SettleOnFrame keeps
  // sampling.
  return {std::nullopt, true, text};
}

SlotReading ReadSlot(XvfbServer& server, WindowId window, const FrameCatalogue& catalogue) {
  return ReadSlot(FromX(server, window), catalogue);
}

SlotReading SettleOnFrame(const ClientCapture& capture, const FrameCatalogue& catalogue,
                          std::chrono::milliseconds interval) {
  SlotReading last = ReadSlot(capture, catalogue);
  // At most 21 readings in all, stopping at once on a failed capture; it returns as soon as two
  // readings in a row name the same slot.
  for (int more = 0; more < 20 && last.captured; ++more) {
    std::this_thread::sleep_for(interval);
    SlotReading now = ReadSlot(capture, catalogue);
    if (now.slot && now.slot == last.slot) return now;
    last = std::move(now);
  }
  // The last reading named a slot, but never twice running, so it counts as not settled.
  if (last.slot) return {std::nullopt, true, "the machine did not stand still"};
  return last;
}

SlotReading SettleOnFrame(XvfbServer& server, WindowId window, const FrameCatalogue& catalogue,
                          std::chrono::milliseconds interval) {
  return SettleOnFrame(FromX(server, window), catalogue, interval);
}

}  // namespace vva::harness
