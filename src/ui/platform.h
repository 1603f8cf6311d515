#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace vva {
class MainWindow;
}

namespace vva::platform {

// What differs between the systems the program runs on, declared once. Each
// system has one file that defines all of it (<system>/platform.cpp), and
// the build picks the file: Linux and other Unix desktops (X11 or Wayland,
// as the session offers), Windows, the web page.

// Before the windowing library's video subsystem starts: the settings it
// must see first. False, with one line in `error`, when there is no display
// to open at all.
bool PrepareVideo(std::string& error);

// Starts the video subsystem, in whatever surroundings the system needs
// (a bound on a display that never answers, say). False when it failed; the
// library's own error says why.
bool StartVideo();

// Right after the video subsystem started: what needs the open display.
void VideoStarted();

// What the window is made with beyond being hidden: on Wayland, the
// compositor's scale, so that its pixels are the screen's own.
Uint32 WindowFlags();

// The scale of the screen `window` is on, as its user set it: device pixels
// per picture pixel, 1 where the system says nothing. Asked once the window
// exists (still hidden) and again when it moves to another display.
double ScreenScale(SDL_Window* window);

// Once the window exists (still hidden): whatever the system needs so that
// a change of its screen's scale reaches the program as a change of display
// (SDL_WINDOWEVENT_DISPLAY_CHANGED), upon which it asks ScreenScale again,
// where the windowing library does not say so itself.
void FollowScreenScale(SDL_Window* window);

// Right after the window shows, before its first picture: where the
// windowing library does not tell the desktop itself that the window's size
// is fixed (SDL on Wayland), it is told, so that a tiling compositor floats
// the window at its size instead of stretching it over a tile.
void WindowShown(SDL_Window* window);

// Right before the run loop starts: the window that plays, for code that
// hears of the world outside the event queue (the web page's script, which
// calls in between the loop's passes).
void WindowPlays(MainWindow& window);

// Where the one line of a program that cannot run reaches the user, beyond
// standard error (which a program started from a menu has nowhere to show).
void ShowErrorLine(std::string_view line);

// Ends the process with `status`; the windowing library is already shut down.
[[noreturn]] void EndProcess(int status);

}  // namespace vva::platform
