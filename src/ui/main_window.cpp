#include "ui/main_window.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "picture/picture_geometry.h"
#include "ui/app_icon.h"
#include "ui/loop_driver.h"
#include "ui/picture_area.h"
#include "ui/platform.h"
#include "ui/program_exit.h"
#include "ui/sdl_error.h"

namespace vva {
namespace {

constexpr int kLargeIcon = 32;

}  // namespace

MainWindow::MainWindow(DisplayConnection display, sdl::WindowPtr window,
                       std::unique_ptr<DecodedFrames> frames,
                       std::span<const std::uint8_t> frame_pack,
                       std::span<const std::uint8_t> frame_pack_2x)
    : display_(std::move(display)),
      window_(std::move(window)),
      frames_(std::move(frames)),
      frame_pack_(frame_pack),
      frame_pack_2x_(frame_pack_2x),
      present_schedule_(clock_, DisplayConnection::RefreshInterval(window_.get()), changed_areas_) {
}

std::unique_ptr<MainWindow> MainWindow::Open(std::span<const std::uint8_t> frame_pack,
                                             std::span<const std::uint8_t> frame_pack_2x,
                                             std::string& error) {
  // The pack is checked before the display opens, so a broken one is said
  // without a window flashing up.
  std::optional<FrameStore> store = FrameStore::Open(frame_pack, error);
  if (!store) return nullptr;
  auto frames = std::make_unique<DecodedFrames>(std::move(*store));
  std::optional<DisplayConnection> display = DisplayConnection::Open(error);
  if (!display) return nullptr;
  using picture_area::kClientHeight, picture_area::kClientWidth;
  const SDL_Point at = DisplayConnection::WindowPosition(kClientWidth, kClientHeight);
  sdl::WindowPtr window(SDL_CreateWindow(kCaption, at.x, at.y, kClientWidth, kClientHeight,
                                         SDL_WINDOW_HIDDEN | platform::WindowFlags()));
  if (!window) {
    error = SdlError("cannot create the window");
    return nullptr;
  }
  if (sdl::SurfacePtr icon = MakeAppIcon(kLargeIcon)) SDL_SetWindowIcon(window.get(), icon.get());
  platform::FollowScreenScale(window.get());
  std::unique_ptr<MainWindow> main(new MainWindow(std::move(*display), std::move(window),
                                                  std::move(frames), frame_pack, frame_pack_2x));
  SDL_Window* shown = main->window_.get();
  if (main->UseLayout(PictureLayout::At(platform::ScreenScale(shown)))) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(shown, &width, &height);
    const SDL_Point centred = DisplayConnection::WindowPosition(width, height);
    SDL_SetWindowPosition(shown, centred.x, centred.y);
  }
  // Asked for once the window has its size: a surface made before a
  // change of scale would be thrown away unused.
  if (main->present_.Surface(shown) == nullptr) {
    error = SdlError("cannot draw in the window");
    return nullptr;
  }
  // The first frame is decoded once the screen's scale is known, in the
  // set that scale shows: a 1x frame decoded sooner would be thrown away on
  // a scaled screen. Decoding it on a thread of its own while the window is
  // made was measured slower on two cores: the decoder then competes with
  // the display server, and every round trip of the window's making waits
  // the longer.
  if (!main->frames_->Get(FrameSlot{0}, error)) return nullptr;
  return main;
}

bool MainWindow::UseLayout(PictureLayout wanted) {
  // Where the program carries no 2x frames, every screen
  // shows the 1x frames as they are.
  if (frame_pack_2x_.empty()) wanted = PictureLayout{};
  if (wanted == layout_) return false;
  std::string error;
  std::optional<FrameStore> store = wanted.From2xFrames()
                                        ? FrameStore::Open(frame_pack_2x_, kFrameSize2x, error)
                                        : FrameStore::Open(frame_pack_, error);
  // The packs are part of the program: one that does not open is a broken
  // build, said as such, as at start.
  if (!store) ExitProgram(EXIT_FAILURE, error);
  frames_ = std::make_unique<DecodedFrames>(std::move(*store), wanted.frame);
  layout_ = wanted;
  const double pixel_scale = DisplayConnection::PixelScale(window_.get());
  SDL_SetWindowSize(window_.get(),
                    static_cast<int>(std::lround(layout_.client_width() / pixel_scale)),
                    static_cast<int>(std::lround(layout_.client_height() / pixel_scale)));
  Measure();
  return true;
}

void MainWindow::Measure() {
  int pixel_width = 0;
  int pixel_height = 0;
  SDL_GetWindowSizeInPixels(window_.get(), &pixel_width, &pixel_height);
  translation_.LayoutChanged(layout_, pixel_width, pixel_height,
                             DisplayConnection::PixelScale(window_.get()));
  present_schedule_.Exposed();
}

bool MainWindow::Add2xFramePack(std::vector<std::uint8_t> pack, std::string& error) {
  if (!frame_pack_2x_.empty()) return true;
  // Opened here, not only when a layout asks for it, so that a broken pack
  // is refused while the program can still go on without it (UseLayout
  // takes a pack that does not open for a broken program).
  if (!FrameStore::Open(pack, kFrameSize2x, error)) return false;
  added_frame_pack_2x_ = std::move(pack);
  frame_pack_2x_ = added_frame_pack_2x_;
  CheckScale();
  return true;
}

void MainWindow::CheckScale() {
  if (UseLayout(PictureLayout::At(platform::ScreenScale(window_.get())))) {
    loop_.FramesRemade();
  } else {
    Measure();
  }
}

void MainWindow::Run() {
  platform::WindowPlays(*this);
  SDL_ShowWindow(window_.get());
  platform::WindowShown(window_.get());
  SDL_RaiseWindow(window_.get());
  DriveLoop(loop_);
}

FrameRef MainWindow::FrameAt(FrameSlot slot) {
  std::string error;
  FrameRef frame = frames_->Get(slot, error);
  if (!frame) ExitProgram(EXIT_FAILURE, error);
  return frame;
}

void MainWindow::ShowFrame(const FrameRef& frame) {
  present_schedule_.Shown(frame);
  PresentIfDue();
}

void MainWindow::RunPendingEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (translation_.Translate(event)) {
      case WindowRequest::kClose:
        // QuitProgram is [[noreturn]]: the close never falls through into
        // the repaint.
        QuitProgram();
      case WindowRequest::kRepaint:
        present_schedule_.Exposed();
        break;
      case WindowRequest::kCheckScale:
        CheckScale();
        break;
      case WindowRequest::kNone:
        break;
    }
  }
  PresentIfDue();
}

PauseClock::TimePoint MainWindow::NextPresent() {
  return present_schedule_.NextPresent();
}

void MainWindow::PresentIfDue() {
  const PresentOrder order = present_schedule_.Due();
  // A frame of the set before a change of scale is not painted into the
  // new layout; its successor follows within the same event pass.
  const TiledFrame* tiled = TiledFrameOf(order.frame.get());
  if (tiled != nullptr && tiled->size() != layout_.frame) tiled = nullptr;
  switch (order.kind) {
    case PresentOrder::Kind::kNothing:
      break;
    case PresentOrder::Kind::kWhole:
      PaintPictureArea(WindowSurface(), layout_, tiled);
      present_.PutWhole(window_.get());
      break;
    case PresentOrder::Kind::kArea:
      // Only a tiled frame can have changed in part; anything else is
      // painted whole.
      if (tiled != nullptr) {
        SDL_Surface* surface = WindowSurface();
        sent_.clear();
        for (const PixelRect& rect : order.area.rects) {
          sent_.push_back(PaintFrameArea(surface, layout_, *tiled, rect));
        }
        present_.Put(window_.get(), sent_);
      } else {
        PaintPictureArea(WindowSurface(), layout_, nullptr);
        present_.PutWhole(window_.get());
      }
      break;
  }
}

SDL_Surface* MainWindow::WindowSurface() {
  SDL_Surface* screen = present_.Surface(window_.get());
  if (screen == nullptr) ExitProgram(EXIT_FAILURE, SdlError("cannot draw in the window"));
  return screen;
}

void MainWindow::QuitProgram() {
  // Ends at once: no further handler or loop pass runs.
  ExitProgram(EXIT_SUCCESS);
}

}  // namespace vva
