#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "input/quit_request.h"
#include "picture/decoded_frames.h"
#include "picture/picture_events.h"
#include "picture/picture_layout.h"
#include "picture/present_schedule.h"
#include "picture/tiled_frame.h"
#include "playback/playback_loop.h"
#include "playback/playback_window.h"
#include "ui/display_connection.h"
#include "ui/event_translation.h"
#include "ui/sdl_handles.h"
#include "ui/steady_pause_clock.h"
#include "ui/window_present.h"

namespace vva {

inline constexpr const char* kCaption =
    "DornavelVVA VelkantridVersion     SpaceBar:NextLift    +-*/,.mouse    ESC:Quit";

// The program's one window: it owns the playback state, the decoded frames
// and the run loop, and routes the picture area's events to the handlers.
class MainWindow final : public PlaybackWindow, public QuitRequest {
 public:
  // Checks the frame pack, decodes the first frame, opens the display and
  // the window, still hidden, at the screen's scale. The 2x frames
  // (`frame_pack_2x`, empty where the program has none) are opened only
  // for a scaled screen.
  // On failure returns null with one line in `error`.
  static std::unique_ptr<MainWindow> Open(std::span<const std::uint8_t> frame_pack,
                                          std::span<const std::uint8_t> frame_pack_2x,
                                          std::string& error);

  // Shows the window and plays; its first showing counts as its activation,
  // so the machine starts even where the desktop withholds the focus.
  [[noreturn]] void Run();

  // The 2x frames, where they come after the start
  // (the page fetches them once its first frame shows, and only for a
  // scaled screen). A pack that opens is kept for the program's life, and
  // the screen's scale is checked again at once. One that does not open
  // changes nothing: the program goes on as it was, and `error` says why.
  // A window that has its 2x frames already keeps them.
  bool Add2xFramePack(std::vector<std::uint8_t> pack, std::string& error);
  // The screen's scale or the window's size may have changed (a move to
  // another display, the page's zoom, a compositor's new scale): the window
  // is laid out and its frames made anew for the scale it has now, the
  // machine's state untouched, and painted again whole.
  void CheckScale();

  // A frame that cannot be decoded ends the program with a line naming it.
  FrameRef FrameAt(FrameSlot slot) override;
  void ShowFrame(const FrameRef& frame) override;
  void RunPendingEvents() override;
  PauseClock::TimePoint NextPresent() override;
  [[noreturn]] void QuitProgram() override;

 private:
  MainWindow(DisplayConnection display, sdl::WindowPtr window,
             std::unique_ptr<DecodedFrames> frames, std::span<const std::uint8_t> frame_pack,
             std::span<const std::uint8_t> frame_pack_2x);
  // Draws the picture as `wanted` lays it out: the window's size, the
  // frames' set and size, where the pointer lands in picture pixels. False
  // when that is how it is drawn already.
  bool UseLayout(PictureLayout wanted);
  // Tells the pointer's translation where the picture lies in the window as
  // it is now, and has it painted whole.
  void Measure();
  void PresentIfDue();
  SDL_Surface* WindowSurface();

  // Declared first, so the display closes after everything drawn on it.
  DisplayConnection display_;
  sdl::WindowPtr window_;
  // The 2x frames' bytes where they came after the start; before the
  // frames, which read them.
  std::vector<std::uint8_t> added_frame_pack_2x_;
  std::unique_ptr<DecodedFrames> frames_;
  std::span<const std::uint8_t> frame_pack_;
  std::span<const std::uint8_t> frame_pack_2x_;
  PictureLayout layout_;
  TiledChangedAreas changed_areas_;
  SteadyPauseClock clock_;
  PresentSchedule present_schedule_;
  PlaybackState state_;
  PlaybackLoop loop_{state_, *this, clock_};
  PictureEvents events_{state_, *this};
  EventTranslation translation_{events_};
  WindowPresent present_;
  // Where a present's areas landed on the window, kept to save an
  // allocation each time.
  std::vector<SDL_Rect> sent_;
};

}  // namespace vva
