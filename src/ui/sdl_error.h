#pragma once

#include <SDL.h>

#include <string>

namespace vva {

// "what: the library's own reason", for the one line the program prints.
inline std::string SdlError(const char* what) {
  return std::string(what) + ": " + SDL_GetError();
}

}  // namespace vva
