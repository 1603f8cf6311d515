#pragma once

#include <string>
#include <utility>
#include <vector>

#include "xvfb_server.h"

namespace vva::harness {

// Real keys and pointer through the X test extension, by xdotool. Each call
// returns whether xdotool did it, and says why not on stderr, so a test
// that fails afterwards shows the cause.
class Input {
 public:
  explicit Input(std::string display_name) : display_name_(std::move(display_name)) {}

  bool Focus(WindowId window);
  // Typed characters reach the program as text; `text` is sent as it is.
  bool Type(const std::string& text);
  bool Key(const std::string& keysym);
  bool MoveTo(WindowId window, int x, int y);
  bool Click();
  bool DoubleClick();
  // Off any window the harness opens: a pointer over the viewer's picture
  // sets its speed.
  bool ParkPointer();

 private:
  bool Send(const std::vector<std::string>& arguments);

  std::string display_name_;
};

}  // namespace vva::harness
