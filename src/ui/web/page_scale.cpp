// What the page's script tells the program about the screen's scale: that the
// 2x frames have come (fetched by page.js once the first frame shows, and only
// where the program asks for them), and that the ratio of device to CSS pixels
// has changed (the page zoomed, the browser's window moved to another screen).
// page.js calls these (exported by packaging/web/CMakeLists.txt) between the
// run loop's passes.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "picture/picture_layout.h"
#include "ui/main_window.h"
#include "ui/platform.h"
#include "ui/web/playing_window.h"

extern "C" {

// Whether the screen's scale, as the program lays it out, is drawn from
// the 2x frames: at a ratio that rounds to 1 the page never fetches them.
EMSCRIPTEN_KEEPALIVE int VvaPageWants2xFrames() {
  return vva::PictureLayout::At(vva::platform::ScreenScale(nullptr)).From2xFrames() ? 1 : 0;
}

// The 2x frames' pack, `size` bytes at `bytes`, which page.js has put in
// memory from malloc; taken over (and freed) here whatever becomes of it.
// Returns an empty line when the program has them, else why it refused
// them, for the page's status line; the program then goes on as it was.
EMSCRIPTEN_KEEPALIVE const char* VvaPage2xFrames(std::uint8_t* bytes, int size) {
  static std::string error;
  error.clear();
  const std::size_t count = size > 0 ? static_cast<std::size_t>(size) : 0;
  std::vector<std::uint8_t> pack(bytes, bytes + count);
  std::free(bytes);
  vva::MainWindow* window = vva::PlayingWindow();
  if (window == nullptr) {
    error = "the viewer is not running";
  } else {
    window->Add2xFramePack(std::move(pack), error);
  }
  return error.c_str();
}

// The ratio of device to CSS pixels has changed: the picture is laid out
// anew for it, where the program has the frames for that.
EMSCRIPTEN_KEEPALIVE void VvaPageScaleChanged() {
  if (vva::MainWindow* window = vva::PlayingWindow()) window->CheckScale();
}

}  // extern "C"
