#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "frames/changed_area.h"
#include "frames/frame_store.h"
#include "input/picture_events.h"
#include "input/quit_request.h"
#include "playback/playback_loop.h"
#include "playback/playback_window.h"
#include "ui/sdl_handles.h"

namespace vva {

// How the program names itself in the one line it prints when it cannot run.
inline constexpr const char* kProgramName = "dornavel-vva";
inline constexpr const char* kCaption =
    "DornavelVVA VelkantridVersion     SpaceBar:NextLift    +-*/,.mouse    ESC:Quit";

// The program's one window: it owns the playback state, the picture holders
// and the run loop, and routes the picture area's events to the handlers.
class MainWindow final : public PlaybackWindow, public QuitRequest {
 public:
  // Checks the frame pack and opens the window, still hidden. On failure
  // returns null with one line in `error`.
  static std::unique_ptr<MainWindow> Open(std::span<const std::uint8_t> frame_pack,
                                          std::string& error);
  ~MainWindow() override;

  // Shows the window and plays; its first showing counts as its activation,
  // so the machine starts even where the desktop withholds the focus.
  [[noreturn]] void Run();

  PictureRef HolderPicture(int holder) override;
  void ShowPicture(const PictureRef& picture) override;
  void RunPendingEvents() override;
  [[noreturn]] void QuitProgram() override;

 private:
  explicit MainWindow(FrameStore store);
  void Repaint();
  void PresentIfDue();
  void Present();
  SDL_Surface* WindowSurface();
  void MarkPresented();
  void HandleEvent(const SDL_Event& event);

  FrameStore store_;
  sdl::WindowPtr window_;
  std::array<PictureRef, kFrameSlots> holders_{};  // index holder - 1
  PictureRef shown_;
  // What the screen holds: a new frame only sends the pixels that differ
  // from it. The area between two frames is found once and remembered.
  PictureRef on_screen_;
  std::map<std::pair<const Picture*, const Picture*>, PixelRect> changed_areas_;
  // Frames shown faster than the display refreshes are not all presented:
  // the screen could not show them, and presenting each would keep the X
  // server busy. The newest is presented once a refresh interval has passed.
  bool present_pending_ = false;
  std::chrono::steady_clock::time_point last_present_{};
  std::chrono::steady_clock::duration refresh_interval_{};
  std::uint32_t buttons_down_ = 0;

  PlaybackState state_;
  SteadyPauseClock clock_;
  PlaybackLoop loop_{state_, *this, clock_};
  PictureEvents events_{state_, *this};
};

}  // namespace vva
