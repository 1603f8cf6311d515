/*
 * Makes a square 32-bit ARGB surface and draws the icon into it, or returns null when SDL cannot
 * make one.
 */
#include "ui/app_icon.h"

#include <cstdint>

#include "icon/icon_pixels.h"

namespace vva {

sdl::SurfacePtr MakeAppIcon(int size) {
  sdl::SurfacePtr icon(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!icon) return icon;
  DrawAppIcon(static_cast<std::uint32_t*>(icon->pixels), size, icon->pitch / 4);
  return icon;
}

}  // namespace vva
