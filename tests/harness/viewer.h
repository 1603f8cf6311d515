#pragma once

#include <string>
#include <vector>

#include "capture.h"

// What the harness knows of our own program from outside.
namespace vva::harness {

// The command that starts the viewer: the one built alongside the harness,
// or another build of it named in VVA_VIEWER, started through
// VVA_VIEWER_EMULATOR when that is set (the Windows build runs under wine).
std::vector<std::string> ViewerCommand();

// The window's caption, as the program must show it on every system.
inline constexpr const char* kViewerCaption =
    "DornavelVVA VelkantridVersion     SpaceBar:NextLift    +-*/,.mouse    ESC:Quit";

// The picture's interior starts inside the sunken edge, at picture pixel
// (2, 2): at 1x, device pixel (2, 2) of the client area too.
inline constexpr Point kViewerPictureOrigin{2, 2};

}  // namespace vva::harness
