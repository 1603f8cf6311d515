#pragma once

#include <string>
#include <vector>

namespace vva::harness {

struct XdotoolRun {
  int status = 0;      // exit status; 128 + signal when killed, 127 when it did not start
  std::string output;  // stdout and stderr together
};

// Runs xdotool on `display_name` with `arguments` as they are: no shell in
// between, so nothing needs quoting.
XdotoolRun RunXdotool(const std::string& display_name, const std::vector<std::string>& arguments);

}  // namespace vva::harness
