#include "ui/main_window.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "input/picture_geometry.h"
#include "ui/app_icon.h"
#include "ui/frame_picture.h"
#include "ui/picture_area.h"

namespace vva {
namespace {

constexpr int kLargeIcon = 32;
constexpr int kAssumedRefreshHz = 60;

std::string SdlError(const char* what) {
  return std::string(what) + ": " + SDL_GetError();
}

bool DriverChosenByUser() {
  return SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

// Without a display to name, SDL would probe every driver, and some print
// their own complaints; say it once, ourselves.
bool NoDisplayNamed() {
  return !DriverChosenByUser() && SDL_getenv("DISPLAY") == nullptr &&
         SDL_getenv("WAYLAND_DISPLAY") == nullptr;
}

// SDL falls back to a display nobody sees when there is none; unless the
// user chose such a driver, that means there is no display to open.
bool OnInvisibleDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  if (DriverChosenByUser()) return false;
  const std::string_view name = driver;
  return name == "offscreen" || name == "dummy";
}

// The viewer reacts only to a handful of ASCII characters, which every
// keyboard types directly. Opening the X input method in the user's locale
// would load that locale's compose table, about ten milliseconds of start-up
// spent on sequences that can only type characters the viewer ignores; SDL
// opens it under LC_ALL, so the C locale is lent to it for the start.
bool InitVideo() {
  const char* user_lc_all = SDL_getenv("LC_ALL");
  const std::string saved = user_lc_all != nullptr ? user_lc_all : "";
  SDL_setenv("LC_ALL", "C", 1);
  const bool ok = SDL_Init(SDL_INIT_VIDEO) == 0;
  if (user_lc_all != nullptr) {
    SDL_setenv("LC_ALL", saved.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  return ok;
}

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgramName, message.c_str());
  SDL_Quit();
  std::exit(EXIT_FAILURE);
}

}  // namespace

MainWindow::MainWindow(FrameStore store) : store_(std::move(store)) {}

MainWindow::~MainWindow() {
  holders_ = {};
  shown_.reset();
  on_screen_.reset();
  window_.reset();
  SDL_Quit();
}

std::unique_ptr<MainWindow> MainWindow::Open(std::span<const std::uint8_t> frame_pack,
                                             std::string& error) {
  std::optional<FrameStore> store = FrameStore::Open(frame_pack, error);
  if (!store) return nullptr;

  // A small window redrawn ten times a second: frames are copied onto a plain
  // shared-memory window surface, which starts at once and costs a fraction
  // of what a GPU context would to set up and to hold.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (NoDisplayNamed()) {
    error = "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
  // Only X is named: do not let SDL go on to probe Wayland, which complains
  // on its own when it is absent.
  if (!DriverChosenByUser() && SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  if (!InitVideo()) {
    error = SdlError("cannot open a display");
    return nullptr;
  }
  std::unique_ptr<MainWindow> w(new MainWindow(std::move(*store)));
  if (OnInvisibleDisplay()) {
    error = "cannot open a display: no visible video driver";
    return nullptr;
  }
  w->window_.reset(SDL_CreateWindow(kCaption, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                    picture::kClientWidth, picture::kClientHeight,
                                    SDL_WINDOW_HIDDEN));
  if (!w->window_) {
    error = SdlError("cannot create the window");
    return nullptr;
  }
  if (sdl::SurfacePtr icon = MakeAppIcon(kLargeIcon))
    SDL_SetWindowIcon(w->window_.get(), icon.get());
  if (SDL_GetWindowSurface(w->window_.get()) == nullptr) {
    error = SdlError("cannot draw in the window");
    return nullptr;
  }
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(w->window_.get());
  const int hz =
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
          ? mode.refresh_rate
          : kAssumedRefreshHz;
  w->refresh_interval_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / hz));
  return w;
}

void MainWindow::Run() {
  SDL_ShowWindow(window_.get());
  SDL_RaiseWindow(window_.get());
  loop_.Run();
}

PictureRef MainWindow::HolderPicture(int holder) {
  PictureRef& held = holders_.at(static_cast<std::size_t>(holder - 1));
  if (held) return held;
  sdl::SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_RGB888));
  if (!surface) Fail(SdlError("cannot hold a frame"));
  SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
  std::string error;
  if (!store_.Decode(holder, static_cast<std::uint8_t*>(surface->pixels), surface->pitch, error)) {
    Fail(error);
  }
  held = std::make_shared<FramePicture>(std::move(surface));
  return held;
}

void MainWindow::ShowPicture(const PictureRef& picture) {
  shown_ = picture;
  present_pending_ = true;
  PresentIfDue();
}

void MainWindow::PresentIfDue() {
  if (present_pending_ && std::chrono::steady_clock::now() - last_present_ >= refresh_interval_) {
    Present();
  }
}

void MainWindow::Present() {
  const auto* now = static_cast<const FramePicture*>(shown_.get());
  const auto* before = static_cast<const FramePicture*>(on_screen_.get());
  if (now == nullptr || before == nullptr) {
    Repaint();
    return;
  }
  auto [known, added] = changed_areas_.try_emplace({before, now});
  if (added) {
    known->second = ChangedArea(before->pixels(), now->pixels(), kFrameWidth, kFrameHeight,
                                now->pitch_pixels());
  }
  if (!known->second.empty()) {
    const SDL_Rect sent = PaintFrameArea(WindowSurface(), now->surface(), known->second);
    SDL_UpdateWindowSurfaceRects(window_.get(), &sent, 1);
  }
  MarkPresented();
}

void MainWindow::Repaint() {
  const auto* picture = static_cast<const FramePicture*>(shown_.get());
  PaintPictureArea(WindowSurface(), picture != nullptr ? picture->surface() : nullptr);
  SDL_UpdateWindowSurface(window_.get());
  MarkPresented();
}

SDL_Surface* MainWindow::WindowSurface() {
  SDL_Surface* screen = SDL_GetWindowSurface(window_.get());
  if (screen == nullptr) Fail(SdlError("cannot draw in the window"));
  return screen;
}

void MainWindow::MarkPresented() {
  on_screen_ = shown_;
  present_pending_ = false;
  last_present_ = std::chrono::steady_clock::now();
}

void MainWindow::RunPendingEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
  PresentIfDue();
}

void MainWindow::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      QuitProgram();
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) Repaint();
      break;
    case SDL_TEXTINPUT:
      events_.TextTyped(event.text.text);
      break;
    case SDL_KEYDOWN:
      // Esc types no text, so it is the one key taken as a key.
      if (event.key.keysym.sym == SDLK_ESCAPE) events_.EscapePressed();
      break;
    case SDL_MOUSEBUTTONDOWN:
      buttons_down_ |= SDL_BUTTON(event.button.button);
      events_.ButtonPressed(event.button.x, event.button.y, event.button.button == SDL_BUTTON_LEFT,
                            event.button.clicks);
      break;
    case SDL_MOUSEBUTTONUP:
      buttons_down_ &= ~SDL_BUTTON(event.button.button);
      events_.ButtonReleased(buttons_down_ != 0);
      break;
    case SDL_MOUSEMOTION:
      events_.PointerMoved(event.motion.x, event.motion.y,
                           static_cast<std::int16_t>(event.motion.state),
                           static_cast<std::int16_t>(SDL_GetModState() & KMOD_SHIFT ? 1 : 0));
      break;
    default:
      break;
  }
}

void MainWindow::QuitProgram() {
  // Ends at once: no further handler or loop pass runs.
  SDL_Quit();
  std::exit(EXIT_SUCCESS);
}

}  // namespace vva
