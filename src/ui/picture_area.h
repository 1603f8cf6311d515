#pragma once

#include <SDL.h>

#include "picture/changed_area.h"
#include "picture/picture_layout.h"
#include "picture/tiled_frame.h"

namespace vva {

// Paints the whole picture area onto the window's surface as `layout`
// draws it: its sunken edge and the frame, pixel for pixel, at the
// interior's top-left. A null frame leaves the interior blank. In a window
// made larger than the client area the area is centred and the rest painted
// black.
void PaintPictureArea(SDL_Surface* target, const PictureLayout& layout, const TiledFrame* frame);

// Copies the frame's tiles that overlap `area` (in the frame's pixels) and
// returns where they landed on the window.
SDL_Rect PaintFrameArea(SDL_Surface* target, const PictureLayout& layout, const TiledFrame& frame,
                        const PixelRect& area);

}  // namespace vva
