#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <vector>

#include "playback/pacing.h"
#include "playback/playback_window.h"

namespace vva::testing {

// A frame that knows which slot it came from.
class SlotMark final : public Frame {
 public:
  explicit SlotMark(FrameSlot slot) : slot(slot) {}
  const FrameSlot slot;
};

// A clock whose sleeps cost no time: they jump to their deadline.
class InstantClock final : public PauseClock {
 public:
  TimePoint Now() override { return now_; }
  void SleepUntil(TimePoint deadline) override {
    if (deadline > now_) now_ = deadline;
  }

 private:
  TimePoint now_{};
};

// Stands in for the window: hands out one marked frame per slot, records
// what is shown and when, presents every shown frame at once and then not
// again within a refresh interval, and plays scripted input either at given
// event passes or as events that arrive at given times and wait for the
// next event pass.
class ScriptedWindow final : public PlaybackWindow {
 public:
  static constexpr std::chrono::milliseconds kRefresh{16};

  explicit ScriptedWindow(PauseClock& clock) : clock_(clock) {}

  FrameRef FrameAt(FrameSlot slot) override {
    frame_requests.push_back(slot.index);
    auto& frame = frames[slot.index];
    if (!frame) frame = std::make_shared<SlotMark>(slot);
    return frame;
  }
  void ShowFrame(const FrameRef& frame) override {
    const auto* mark = dynamic_cast<const SlotMark*>(frame.get());
    shown_slots.push_back(mark ? mark->slot.index : -1);
    shown_at.push_back(clock_.Now());
    next_present_ = clock_.Now() + kRefresh;
  }
  void RunPendingEvents() override {
    const auto input = script.find(event_passes);
    ++event_passes;
    event_passes_at.push_back(clock_.Now());
    if (input != script.end()) input->second();
    const auto arrived = arrivals.upper_bound(clock_.Now() - PauseClock::TimePoint{});
    for (auto event = arrivals.begin(); event != arrived; ++event) event->second();
    arrivals.erase(arrivals.begin(), arrived);
  }
  PauseClock::TimePoint NextPresent() override { return next_present_; }

  std::map<int, FrameRef> frames;  // by slot
  std::vector<int> frame_requests;
  std::vector<int> shown_slots;
  std::vector<PauseClock::TimePoint> shown_at;
  int event_passes = 0;
  std::vector<PauseClock::TimePoint> event_passes_at;
  // Keyed by the number of event passes run before it.
  std::map<int, std::function<void()>> script;
  // Keyed by the time the event arrives, counted from the clock's zero.
  std::map<std::chrono::nanoseconds, std::function<void()>> arrivals;

 private:
  PauseClock& clock_;
  PauseClock::TimePoint next_present_{};
};

}  // namespace vva::testing
