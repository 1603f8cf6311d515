#pragma once

#include <cstdint>

namespace vva {

// The program's icon, a generic window with a blue title bar, as ARGB pixels
// (alpha premultiplied, so cairo can write them to PNG unchanged). Kept apart
// from the windowing code so that the icon tool draws the very same picture.
void DrawAppIcon(std::uint32_t* pixels, int size, int stride);

}  // namespace vva
