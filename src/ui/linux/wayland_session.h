#pragma once

#include <SDL.h>

#include <string_view>

namespace vva {

// Whether SDL opened the display through its Wayland driver: a native
// Wayland client, not X (a server of its own or XWayland).
inline bool OnWayland() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::string_view(driver) == "wayland";
}

}  // namespace vva
