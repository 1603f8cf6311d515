#pragma once

#include <functional>
#include <map>
#include <vector>

#include "playback/pacing.h"
#include "playback/playback_window.h"

namespace vva::testing {

// A picture that knows which holder it came from.
class HolderMark final : public Picture {
 public:
  explicit HolderMark(int holder) : holder(holder) {}
  const int holder;
};

// Stands in for the window: hands out one marked picture per holder, records
// what is shown, and plays scripted input at given event passes.
class ScriptedWindow final : public PlaybackWindow {
 public:
  PictureRef HolderPicture(int holder) override {
    holder_requests.push_back(holder);
    auto& picture = holders[holder];
    if (!picture) picture = std::make_shared<HolderMark>(holder);
    return picture;
  }
  void ShowPicture(const PictureRef& picture) override {
    const auto* mark = dynamic_cast<const HolderMark*>(picture.get());
    shown_slots.push_back(mark ? mark->holder - 1 : -1);
  }
  void RunPendingEvents() override {
    const auto input = script.find(event_passes);
    ++event_passes;
    if (input != script.end()) input->second();
  }

  std::map<int, PictureRef> holders;
  std::vector<int> holder_requests;
  std::vector<int> shown_slots;  // slot = holder - 1
  int event_passes = 0;
  // Keyed by the number of event passes run before it.
  std::map<int, std::function<void()>> script;
};

// A clock whose sleeps cost no time; the tests here are about what is shown.
class InstantClock final : public PauseClock {
 public:
  TimePoint Now() override { return now_; }
  void SleepUntil(TimePoint deadline) override { now_ = deadline; }

 private:
  TimePoint now_{};
};

}  // namespace vva::testing
