#pragma once

#include "playback/picture.h"
#include "ui/sdl_handles.h"

namespace vva {

// A holder's decoded frame: one texture, made once and shared by reference.
class TexturePicture final : public Picture {
 public:
  explicit TexturePicture(sdl::TexturePtr texture) : texture_(std::move(texture)) {}
  SDL_Texture* texture() const { return texture_.get(); }

 private:
  sdl::TexturePtr texture_;
};

}  // namespace vva
