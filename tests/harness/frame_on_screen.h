#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "frame_catalogue.h"
#include "xvfb_server.h"

// Which frame the viewer's window shows.
namespace vva::harness {

struct SlotReading {
  std::optional<int> slot;  // set only for an exact frame
  bool captured = true;     // false when X gave no capture (the window may have gone)
  std::string trouble;      // why there is no slot
};

// Captures an area of the viewer's client area, given in its device pixels:
// from X, or from a Wayland compositor.
using ClientCapture = std::function<XReply<Capture>(const Area&)>;

// The slot of the frame in the viewer's picture area, pixel for pixel.
SlotReading ReadSlot(const ClientCapture& capture, const FrameCatalogue& catalogue);
SlotReading ReadSlot(XvfbServer& server, WindowId window, const FrameCatalogue& catalogue);

// The slot once two readings `interval` apart agree, the first taken at
// once; gives up after 20 more readings, or at the first capture that fails.
SlotReading SettleOnFrame(const ClientCapture& capture, const FrameCatalogue& catalogue,
                          std::chrono::milliseconds interval);
SlotReading SettleOnFrame(XvfbServer& server, WindowId window, const FrameCatalogue& catalogue,
                          std::chrono::milliseconds interval);

}  // namespace vva::harness
