#include "input.h"

#include <cstdio>

#include "xdotool.h"

namespace vva::harness {

bool Input::Focus(WindowId window) {
  // The keyboard focus survives between programs on a server that does not
  // reset, and may be left on nothing.
  return Send({"windowfocus", "--sync", std::to_string(window)});
}

bool Input::Type(const std::string& text) {
  return Send({"type", "--delay", "40", text});
}

bool Input::Key(const std::string& keysym) {
  return Send({"key", keysym});
}

bool Input::MoveTo(WindowId window, int x, int y) {
  return Send(
      {"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y)});
}

bool Input::Click() {
  return Send({"click", "1"});
}

bool Input::DoubleClick() {
  return Send({"click", "--repeat", "2", "--delay", "80", "1"});
}

bool Input::ParkPointer() {
  // "--sync" waits for the pointer to move, which it never does when it is
  // already parked: step next to the spot first.
  const int x = kScreenWidth - 80, y = kScreenHeight - 24;
  return Send({"mousemove", std::to_string(x - 1), std::to_string(y - 1)}) &&
         Send({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
}

bool Input::Send(const std::vector<std::string>& arguments) {
  const XdotoolRun run = RunXdotool(display_name_, arguments);
  if (run.status == 0) return true;
  std::string command = "xdotool";
  for (const std::string& word : arguments) command += " '" + word + "'";
  std::fprintf(stderr, "harness: %s ended with status %d: %s\n", command.c_str(), run.status,
               run.output.c_str());
  return false;
}

}  // namespace vva::harness
