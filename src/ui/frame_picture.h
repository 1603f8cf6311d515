#pragma once

#include <cstdint>

#include "playback/picture.h"
#include "ui/sdl_handles.h"

namespace vva {

// A holder's decoded frame: one 32-bit surface, made once and shared by
// reference, blitted straight onto the window's surface.
class FramePicture final : public Picture {
 public:
  explicit FramePicture(sdl::SurfacePtr surface) : surface_(std::move(surface)) {}
  SDL_Surface* surface() const { return surface_.get(); }
  const std::uint32_t* pixels() const {
    return static_cast<const std::uint32_t*>(surface_->pixels);
  }
  int pitch_pixels() const { return surface_->pitch / 4; }

 private:
  sdl::SurfacePtr surface_;
};

}  // namespace vva
