#include "ui/linux/wayland_buffers.h"

#include <SDL_syswm.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vva {
namespace {

// Enough for one buffer on screen, one waiting in the compositor and one
// being filled; past that the compositor is not keeping up, and a present
// is dropped rather than memory spent.
constexpr std::size_t kMostBuffers = 3;
constexpr int kBytesPerPixel = 4;
// wl_surface.damage_buffer, in the buffer's own pixels.
constexpr std::uint32_t kDamageBufferVersion = 4;
// A buffer out of use for longer than a few presents gets one box instead
// of a list that grows without end.
constexpr std::size_t kMostStaleAreas = 256;

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t /*version*/) {
  if (std::string_view(interface) == wl_shm_interface.name) {
    *static_cast<wl_shm**>(data) =
        static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  }
}
void GlobalRemoved(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}
constexpr wl_registry_listener kRegistryListener{Global, GlobalRemoved};

void Released(void* data, wl_buffer* /*buffer*/) {
  static_cast<WaylandBuffers::Buffer*>(data)->busy = false;
}
constexpr wl_buffer_listener kBufferListener{Released};

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (SDL_RectEmpty(&a)) return b;
  if (SDL_RectEmpty(&b)) return a;
  SDL_Rect both{};
  SDL_UnionRect(&a, &b, &both);
  return both;
}

}  // namespace

std::unique_ptr<WaylandBuffers> WaylandBuffers::For(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_FALSE || info.subsystem != SDL_SYSWM_WAYLAND) {
    return nullptr;
  }
  std::unique_ptr<WaylandBuffers> buffers(
      new WaylandBuffers(info.info.wl.display, info.info.wl.surface));
  if (buffers->shm_ == nullptr) {
    SDL_SetError("the Wayland compositor offers no shared memory");
    return nullptr;
  }
  return buffers;
}

WaylandBuffers::WaylandBuffers(wl_display* display, wl_surface* surface)
    : display_(display), surface_(surface) {
  queue_ = wl_display_create_queue(display_);
  queued_display_ = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(queued_display_), queue_);
  registry_ = wl_display_get_registry(queued_display_);
  wl_registry_add_listener(registry_, &kRegistryListener, &shm_);
  wl_display_roundtrip_queue(display_, queue_);
}

WaylandBuffers::~WaylandBuffers() {
  for (auto& buffer : buffers_) Drop(*buffer);
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  wl_registry_destroy(registry_);
  wl_proxy_wrapper_destroy(queued_display_);
  wl_event_queue_destroy(queue_);
}

void WaylandBuffers::Drop(Buffer& buffer) {
  if (buffer.buffer != nullptr) wl_buffer_destroy(buffer.buffer);
  if (buffer.memory != nullptr) munmap(buffer.memory, buffer.bytes);
  buffer = Buffer{};
}

WaylandBuffers::Buffer* WaylandBuffers::FreeBuffer(int width, int height) {
  // Buffers of another size (the window's scale changed) go as soon as the
  // compositor lets go of them.
  std::erase_if(buffers_, [&](const std::unique_ptr<Buffer>& buffer) {
    if (buffer->busy || (buffer->width == width && buffer->height == height)) return false;
    Drop(*buffer);
    return true;
  });
  for (auto& buffer : buffers_) {
    if (!buffer->busy) return buffer.get();
  }
  if (buffers_.size() >= kMostBuffers) return nullptr;

  const int stride = width * kBytesPerPixel;
  const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  const int fd = memfd_create("dornavel-vva-picture", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
    close(fd);
    return nullptr;
  }
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<std::int32_t>(bytes));
  auto buffer = std::make_unique<Buffer>();
  buffer->buffer =
      wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  buffer->memory = memory;
  buffer->bytes = bytes;
  buffer->width = width;
  buffer->height = height;
  // A new buffer holds nothing of the picture yet.
  buffer->stale.push_back({0, 0, width, height});
  wl_buffer_add_listener(buffer->buffer, &kBufferListener, buffer.get());
  buffers_.push_back(std::move(buffer));
  return buffers_.back().get();
}

void WaylandBuffers::Put(const SDL_Surface& picture, std::span<const SDL_Rect> areas) {
  // The releases that SDL's reading of the connection has queued for us.
  wl_display_dispatch_queue_pending(display_, queue_);
  Buffer* buffer = FreeBuffer(picture.w, picture.h);
  // A buffer the compositor still holds, or that was on screen before, gets
  // these areas with a later present.
  SDL_Rect box{};
  for (const SDL_Rect& area : areas) box = Union(box, area);
  for (auto& each : buffers_) {
    if (each.get() != buffer) MarkStale(*each, areas);
  }
  const SDL_Rect dropped = untold_;
  untold_ = Union(untold_, box);
  if (buffer == nullptr) return;

  // The buffer gets what changed since it was last on screen, and these
  // areas.
  for (const SDL_Rect& area : buffer->stale) CopyInto(*buffer, picture, area);
  for (const SDL_Rect& area : areas) CopyInto(*buffer, picture, area);
  buffer->stale.clear();
  buffer->busy = true;

  wl_surface_attach(surface_, buffer->buffer, 0, 0);
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface_)) >= kDamageBufferVersion) {
    for (const SDL_Rect& area : areas) {
      wl_surface_damage_buffer(surface_, area.x, area.y, area.w, area.h);
    }
    if (!SDL_RectEmpty(&dropped)) {
      wl_surface_damage_buffer(surface_, dropped.x, dropped.y, dropped.w, dropped.h);
    }
  } else {
    // Older compositors count damage in the surface's own coordinates,
    // picture pixels here: the whole window is safe at any scale.
    wl_surface_damage(surface_, 0, 0, INT32_MAX, INT32_MAX);
  }
  untold_ = {};
  wl_surface_commit(surface_);
  wl_display_flush(display_);
}

void WaylandBuffers::MarkStale(Buffer& buffer, std::span<const SDL_Rect> areas) {
  if (buffer.stale.size() + areas.size() > kMostStaleAreas) {
    SDL_Rect box{};
    for (const SDL_Rect& area : buffer.stale) box = Union(box, area);
    for (const SDL_Rect& area : areas) box = Union(box, area);
    buffer.stale.assign(1, box);
    return;
  }
  buffer.stale.insert(buffer.stale.end(), areas.begin(), areas.end());
}

void WaylandBuffers::CopyInto(Buffer& buffer, const SDL_Surface& picture, const SDL_Rect& area) {
  SDL_Rect copy{};
  const SDL_Rect whole{0, 0, picture.w, picture.h};
  if (SDL_IntersectRect(&area, &whole, &copy) == SDL_FALSE) return;
  const int stride = buffer.width * kBytesPerPixel;
  const auto row_bytes = static_cast<std::size_t>(copy.w) * kBytesPerPixel;
  for (int y = copy.y; y < copy.y + copy.h; ++y) {
    const auto* from = static_cast<const std::uint8_t*>(picture.pixels) +
                       std::ptrdiff_t{y} * picture.pitch + std::ptrdiff_t{copy.x} * kBytesPerPixel;
    auto* to = static_cast<std::uint8_t*>(buffer.memory) + std::ptrdiff_t{y} * stride +
               std::ptrdiff_t{copy.x} * kBytesPerPixel;
    std::memcpy(to, from, row_bytes);
  }
}

}  // namespace vva
