#pragma once

#include "ui/sdl_handles.h"

namespace vva {

// The program's icon: a generic window with a title bar, drawn here.
sdl::SurfacePtr MakeAppIcon(int size);

}  // namespace vva
