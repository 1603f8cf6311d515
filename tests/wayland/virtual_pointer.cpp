// A pointer device for the Wayland tests: the headless compositor has no
// pointer of its own, so its clients get no wl_pointer until one is made.
// This one is made through the compositor's virtual-pointer manager
// (zwlr_virtual_pointer_manager_v1, which sway offers) and lives as long as
// the tool, so that one device serves a whole session.
//
// Commands, one a line on stdin, each answered "ok" (or "error: ...") on
// stdout once the compositor has taken it:
//   move X Y        to (X, Y) in the layout's logical pixels
//   click           a press and a release of the left button
//   double-click    two clicks 60 ms apart
// The answer to the first line, sent before any command, is "ready" once the
// device exists.
//
// Debian ships no description of that protocol, so its interfaces are
// written out here by hand, in the form wayland-scanner would give them.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

namespace {

extern const wl_interface kVirtualPointerInterface;

// The types of each request's arguments, as libwayland takes them (not
// const): the interface of an argument that names one, nullptr elsewhere.
const wl_interface* no_types[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_interface* create_types[] = {&wl_seat_interface, &kVirtualPointerInterface};
const wl_interface* create_with_output_types[] = {&wl_seat_interface, &wl_output_interface,
                                                  &kVirtualPointerInterface};

// zwlr_virtual_pointer_v1, version 2. Request numbers follow this order.
enum PointerRequest : std::uint32_t {
  kMotion = 0,
  kMotionAbsolute = 1,
  kButton = 2,
  kAxis = 3,
  kFrame = 4,
  kAxisSource = 5,
  kAxisStop = 6,
  kAxisDiscrete = 7,
  kDestroyPointer = 8,
};
const wl_message kPointerRequests[] = {
    {"motion", "uff", no_types},   {"motion_absolute", "uuuuu", no_types},
    {"button", "uuu", no_types},   {"axis", "uuf", no_types},
    {"frame", "", no_types},       {"axis_source", "u", no_types},
    {"axis_stop", "uu", no_types}, {"axis_discrete", "uufi", no_types},
    {"destroy", "", no_types},
};
const wl_interface kVirtualPointerInterface = {"zwlr_virtual_pointer_v1", 2, 9,
                                               kPointerRequests,          0, nullptr};

// zwlr_virtual_pointer_manager_v1, version 2.
enum ManagerRequest : std::uint32_t {
  kCreateVirtualPointer = 0,
  kDestroyManager = 1,
  kCreateVirtualPointerWithOutput = 2,
};
const wl_message kManagerRequests[] = {
    {"create_virtual_pointer", "?on", create_types},
    {"destroy", "", no_types},
    {"create_virtual_pointer_with_output", "2?o?on", create_with_output_types},
};
const wl_interface kManagerInterface = {
    "zwlr_virtual_pointer_manager_v1", 2, 3, kManagerRequests, 0, nullptr};

struct Globals {
  wl_seat* seat = nullptr;
  wl_proxy* manager = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
    globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, kManagerInterface.name) == 0) {
    globals->manager = static_cast<wl_proxy*>(
        wl_registry_bind(registry, name, &kManagerInterface, version < 2 ? version : 2));
  }
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

class VirtualPointer {
 public:
  VirtualPointer(wl_display* display, wl_proxy* pointer) : display_(display), pointer_(pointer) {}
  ~VirtualPointer() {
    wl_proxy_marshal(pointer_, kDestroyPointer);
    wl_proxy_destroy(pointer_);
    wl_display_roundtrip(display_);
  }
  VirtualPointer(const VirtualPointer&) = delete;
  VirtualPointer& operator=(const VirtualPointer&) = delete;

  // The layout is one output of `width` x `height` logical pixels; the
  // compositor takes x / x_extent as a share of the layout's width.
  void Move(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height) {
    wl_proxy_marshal(pointer_, kMotionAbsolute, Now(), x, y, width, height);
    wl_proxy_marshal(pointer_, kFrame);
  }
  void Button(bool pressed) {
    wl_proxy_marshal(pointer_, kButton, Now(), static_cast<std::uint32_t>(BTN_LEFT),
                     static_cast<std::uint32_t>(pressed ? WL_POINTER_BUTTON_STATE_PRESSED
                                                        : WL_POINTER_BUTTON_STATE_RELEASED));
    wl_proxy_marshal(pointer_, kFrame);
  }
  // Whether the compositor has taken everything sent so far.
  bool Sync() { return wl_display_roundtrip(display_) >= 0; }

 private:
  std::uint32_t Now() const {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - start_)
                                          .count());
  }

  wl_display* display_;
  wl_proxy* pointer_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Runs one command line; the answer's text, "ok" when it was done.
std::string Run(VirtualPointer& pointer, const std::string& line, long width, long height) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  if (command == "move") {
    long x = -1;
    long y = -1;
    if (!(words >> x >> y) || x < 0 || y < 0 || x >= width || y >= height) {
      return "error: move needs X Y inside the layout";
    }
    pointer.Move(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                 static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
  } else if (command == "click" || command == "double-click") {
    for (int click = 0; click < (command == "click" ? 1 : 2); ++click) {
      if (click > 0) {
        pointer.Sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
      }
      pointer.Button(true);
      pointer.Sync();
      pointer.Button(false);
    }
  } else {
    return "error: unknown command '" + command + "'";
  }
  return pointer.Sync() ? "ok" : "error: the compositor went away";
}

}  // namespace

// Usage: virtual_pointer WIDTH HEIGHT (the layout's size in logical pixels),
// with WAYLAND_DISPLAY naming the compositor.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: virtual_pointer WIDTH HEIGHT\n";
    return 2;
  }
  const long width = std::strtol(argv[1], nullptr, 10);
  const long height = std::strtol(argv[2], nullptr, 10);
  if (width <= 0 || height <= 0) {
    std::cerr << "virtual_pointer: the layout's size must be positive\n";
    return 2;
  }
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::cerr << "virtual_pointer: no Wayland display\n";
    return 1;
  }
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &globals);
  wl_display_roundtrip(display);
  if (globals.manager == nullptr || globals.seat == nullptr) {
    std::cerr << "virtual_pointer: the compositor offers no "
              << (globals.seat == nullptr ? "seat" : kManagerInterface.name) << "\n";
    wl_display_disconnect(display);
    return 1;
  }
  {
    auto* made = wl_proxy_marshal_constructor(globals.manager, kCreateVirtualPointer,
                                              &kVirtualPointerInterface, globals.seat, nullptr);
    VirtualPointer pointer(display, made);
    if (!pointer.Sync()) {
      std::cerr << "virtual_pointer: the compositor refused the pointer\n";
      return 1;
    }
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
      if (line.empty()) continue;
      std::cout << Run(pointer, line, width, height) << std::endl;
    }
  }
  wl_proxy_marshal(globals.manager, kDestroyManager);
  wl_proxy_destroy(globals.manager);
  wl_seat_destroy(globals.seat);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return 0;
}
