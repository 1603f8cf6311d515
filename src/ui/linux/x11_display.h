#pragma once

#include <SDL.h>

#include <string>

namespace vva::x11 {

// The places where the program talks to X itself, past the windowing
// library, called from the Linux platform file (linux/platform.cpp) only
// when the display it opened is X.

// Makes an X error end the program with one line and status 1 instead of
// Xlib's multi-line dump. The one a user can cause is the window destroyed
// by another program. Must run before the library opens the display, so
// that its own handler passes errors on to this one.
void ReportErrorsOnOneLine();

// The id of a visual whose pixels the library's window surface can hold
// (8 bits a channel), for screens whose default visual it cannot draw on,
// such as 10 bits a channel; empty when the screen has none. Needs the
// video subsystem open on X.
std::string DrawableVisualId();

// The scale the desktop publishes for X programs: Xft.dpi in the screen's
// resource database over 96 (192 is 2). 1 where it names none, or where
// `window` is not on X.
double ResourceScale(SDL_Window* window);

}  // namespace vva::x11
