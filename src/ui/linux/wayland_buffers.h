#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

struct wl_buffer;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_shm;
struct wl_surface;

namespace vva {

// Puts a picture on a Wayland window through buffers in shared memory, the
// way a compositor takes a program's pixels without a GPU: each present
// copies what changed into a buffer the compositor has let go of, and tells
// it that only that area changed. SDL's own ways there (its window surface,
// its renderers) go through OpenGL, which without a GPU draws the whole
// window in software at every present and tells of it all as changed.
//
// Talks to the compositor on SDL's connection, on an event queue of its
// own, so that its buffers' releases never reach SDL's handlers.
class WaylandBuffers {
 public:
  // Null where `window` is not a Wayland window or the compositor offers
  // no shared memory.
  static std::unique_ptr<WaylandBuffers> For(SDL_Window* window);
  ~WaylandBuffers();
  WaylandBuffers(const WaylandBuffers&) = delete;
  WaylandBuffers& operator=(const WaylandBuffers&) = delete;

  // Puts `areas` of `picture` (32-bit pixels, the window's size in pixels,
  // the areas inside it) on the window. The rest of the window shows as the
  // previous presents left it.
  void Put(const SDL_Surface& picture, std::span<const SDL_Rect> areas);

  // One buffer: its memory, what it has not yet been given of the picture,
  // and whether the compositor still reads it.
  struct Buffer {
    wl_buffer* buffer = nullptr;
    void* memory = nullptr;
    std::size_t bytes = 0;
    int width = 0;
    int height = 0;
    // The areas it has not been given yet, or, past a few presents' worth,
    // one box round them all.
    std::vector<SDL_Rect> stale;
    bool busy = false;
  };

 private:
  WaylandBuffers(wl_display* display, wl_surface* surface);
  Buffer* FreeBuffer(int width, int height);
  static void MarkStale(Buffer& buffer, std::span<const SDL_Rect> areas);
  static void CopyInto(Buffer& buffer, const SDL_Surface& picture, const SDL_Rect& area);
  void Drop(Buffer& buffer);

  wl_display* display_;
  wl_surface* surface_;
  wl_event_queue* queue_ = nullptr;
  wl_display* queued_display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_shm* shm_ = nullptr;
  // What changed that the compositor has not been told of: the areas of
  // presents dropped while it held every buffer, as a box round them.
  SDL_Rect untold_{};
  // unique_ptr: the compositor's release events point at a buffer's place.
  std::vector<std::unique_ptr<Buffer>> buffers_;
};

}  // namespace vva
