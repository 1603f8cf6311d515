#pragma once

#include <chrono>

#include "picture/changed_area.h"
#include "playback/frame.h"
#include "playback/pacing.h"

namespace vva {

// Where the pixels in which two frames differ are found; the window keeps
// what it has found once.
class ChangedAreas {
 public:
  virtual ~ChangedAreas() = default;
  virtual ChangedArea Between(const Frame& before, const Frame& now) = 0;
};

// What a present must send for the newest shown frame.
struct PresentOrder {
  enum class Kind {
    kNothing,  // no present due, or the screen already shows these pixels
    kWhole,    // the whole picture area, edge included
    kArea,     // only `area` of the frame, in frame pixels
  };
  Kind kind = Kind::kNothing;
  ChangedArea area;
  FrameRef frame;  // what to paint: the newest shown frame (null before the first)

  friend bool operator==(const PresentOrder&, const PresentOrder&) = default;
};

// Decides when a shown frame goes to the screen and how much of it. Frames
// shown faster than the display refreshes are not all presented: no screen
// could show them, and presenting each would keep the display server busy.
// The newest one goes out once a refresh interval has passed since the last
// present, less a tolerance; an exposed window is repainted whole at once.
class PresentSchedule {
 public:
  PresentSchedule(PauseClock& clock, std::chrono::nanoseconds refresh_interval, ChangedAreas& areas)
      : clock_(clock), refresh_interval_(refresh_interval), areas_(areas) {}

  // The picture area now holds `frame`.
  void Shown(FrameRef frame);
  // The window lost its contents: the next present repaints everything.
  void Exposed();
  // What to send now; a returned order counts as presented.
  PresentOrder Due();
  // When a frame shown from now on can go out next.
  PauseClock::TimePoint NextPresent() const { return last_present_ + refresh_interval_; }

  // A host that calls once per displayed frame (a browser) calls about a
  // refresh interval apart, a little more or less as its other work allows.
  // A call that comes a little early still presents: refused, it would cost
  // that refresh's frame, and the next present would come two intervals
  // after the last. A host that waits until NextPresent() is not affected.
  std::chrono::nanoseconds tolerance() const { return refresh_interval_ / 4; }

 private:
  PauseClock& clock_;
  std::chrono::nanoseconds refresh_interval_;
  ChangedAreas& areas_;
  FrameRef newest_;
  FrameRef on_screen_;
  bool pending_ = false;
  bool repaint_ = false;
  PauseClock::TimePoint last_present_{};
};

}  // namespace vva
