#include "ui/frame_holders.h"

#include <string>

#include "ui/frame_picture.h"
#include "ui/program_exit.h"

namespace vva {

PictureRef FrameHolders::Holder(int holder) {
  PictureRef& held = decoded_.at(static_cast<std::size_t>(holder - 1));
  if (held) return held;
  sdl::SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_RGB888));
  if (!surface) ExitProgram(EXIT_FAILURE, std::string("cannot hold a frame: ") + SDL_GetError());
  SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
  std::string error;
  if (!store_.Decode(holder, static_cast<std::uint8_t*>(surface->pixels), surface->pitch, error)) {
    ExitProgram(EXIT_FAILURE, error);
  }
  held = std::make_shared<FramePicture>(std::move(surface));
  return held;
}

}  // namespace vva
