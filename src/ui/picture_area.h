#pragma once

#include <SDL.h>

#include "picture/changed_area.h"
#include "picture/tiled_frame.h"

namespace vva {

// Paints the whole picture area onto the window's surface: its sunken edge
// and the frame, unscaled, at the interior's top-left. A null frame leaves
// the interior blank. In a window made larger than the client area the area
// is centred and the rest painted black.
void PaintPictureArea(SDL_Surface* target, const TiledFrame* frame);

// Copies the frame's tiles that overlap `area` (in frame pixels) and returns
// where they landed on the window.
SDL_Rect PaintFrameArea(SDL_Surface* target, const TiledFrame& frame, const PixelRect& area);

}  // namespace vva
