#pragma once

#include <SDL.h>

namespace vva {

// Paints the picture area: its sunken edge and the frame, unscaled, at the
// interior's top-left. A null texture leaves the interior blank.
void PaintPictureArea(SDL_Renderer* renderer, SDL_Texture* frame);

}  // namespace vva
