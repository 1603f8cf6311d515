#include "ui/main_window.h"

#include <cstdlib>
#include <optional>

#include "picture/picture_geometry.h"
#include "ui/app_icon.h"
#include "ui/loop_driver.h"
#include "ui/picture_area.h"
#include "ui/program_exit.h"

namespace vva {
namespace {

constexpr int kLargeIcon = 32;

// Every holder fills one slot of the frame table.
static_assert(kHolderCount == kFrameSlots);

std::string SdlError(const char* what) {
  return std::string(what) + ": " + SDL_GetError();
}

const TiledFrame* FrameOf(const PictureRef& picture) {
  return picture ? &static_cast<const TiledPicture&>(*picture).frame() : nullptr;
}

}  // namespace

MainWindow::MainWindow(DisplayConnection display, sdl::WindowPtr window,
                       std::unique_ptr<FrameHolders> holders)
    : display_(std::move(display)),
      window_(std::move(window)),
      holders_(std::move(holders)),
      presents_(clock_, DisplayConnection::RefreshInterval(window_.get()), changed_areas_) {}

std::unique_ptr<MainWindow> MainWindow::Open(std::span<const std::uint8_t> frame_pack,
                                             std::string& error) {
  std::optional<FrameStore> store = FrameStore::Open(frame_pack, error);
  if (!store) return nullptr;
  // The first frame is decoded before the display opens. Decoding it on a
  // thread of its own while the window is made was measured slower on two
  // cores: the decoder then competes with the display server, and every
  // round trip of the window's making waits the longer.
  auto holders = std::make_unique<FrameHolders>(std::move(*store));
  if (!holders->Fill(1, error)) return nullptr;
  std::optional<DisplayConnection> display = DisplayConnection::Open(error);
  if (!display) return nullptr;
  const SDL_Point at =
      DisplayConnection::WindowPosition(picture::kClientWidth, picture::kClientHeight);
  sdl::WindowPtr window(SDL_CreateWindow(kCaption, at.x, at.y, picture::kClientWidth,
                                         picture::kClientHeight, SDL_WINDOW_HIDDEN));
  if (!window) {
    error = SdlError("cannot create the window");
    return nullptr;
  }
  if (sdl::SurfacePtr icon = MakeAppIcon(kLargeIcon)) SDL_SetWindowIcon(window.get(), icon.get());
  if (SDL_GetWindowSurface(window.get()) == nullptr) {
    error = SdlError("cannot draw in the window");
    return nullptr;
  }
  return std::unique_ptr<MainWindow>(
      new MainWindow(std::move(*display), std::move(window), std::move(holders)));
}

void MainWindow::Run() {
  SDL_ShowWindow(window_.get());
  SDL_RaiseWindow(window_.get());
  DriveLoop(loop_);
}

PictureRef MainWindow::HolderPicture(int holder) {
  return holders_->Holder(holder);
}

void MainWindow::ShowPicture(const PictureRef& picture) {
  presents_.Shown(picture);
  PresentIfDue();
}

void MainWindow::RunPendingEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (translation_.Translate(event)) {
      case WindowRequest::kClose:
        QuitProgram();
      case WindowRequest::kRepaint:
        presents_.Exposed();
        break;
      case WindowRequest::kNone:
        break;
    }
  }
  PresentIfDue();
}

PauseClock::TimePoint MainWindow::NextPresent() {
  return presents_.NextPresent();
}

void MainWindow::PresentIfDue() {
  const PresentOrder order = presents_.Due();
  switch (order.kind) {
    case PresentOrder::Kind::kNothing:
      break;
    case PresentOrder::Kind::kWhole:
      PaintPictureArea(WindowSurface(), FrameOf(order.picture));
      present_.Put(window_.get(), nullptr);
      break;
    case PresentOrder::Kind::kArea: {
      const SDL_Rect sent = PaintFrameArea(WindowSurface(), *FrameOf(order.picture), order.area);
      present_.Put(window_.get(), &sent);
      break;
    }
  }
}

SDL_Surface* MainWindow::WindowSurface() {
  SDL_Surface* screen = SDL_GetWindowSurface(window_.get());
  if (screen == nullptr) ExitProgram(EXIT_FAILURE, SdlError("cannot draw in the window"));
  return screen;
}

void MainWindow::QuitProgram() {
  // Ends at once: no further handler or loop pass runs.
  ExitProgram(EXIT_SUCCESS);
}

}  // namespace vva
