/*
 * Builds the viewer's argument vector: the emulator first when VVA_VIEWER_EMULATOR is non-empty,
 * then VVA_VIEWER when non-empty, else the built-in VVA_VIEWER_PATH.
 */
#include "viewer.h"

#include <cstdlib>

namespace vva::harness {

std::vector<std::string> ViewerCommand() {
  std::vector<std::string> command;
  if (const char* emulator = std::getenv("VVA_VIEWER_EMULATOR");
      emulator != nullptr && *emulator != 0) {
    command.emplace_back(emulator);
  }
  const char* viewer = std::getenv("VVA_VIEWER");
  command.emplace_back(viewer != nullptr && *viewer != 0 ? viewer : VVA_VIEWER_PATH);
  return command;
}

}  // namespace vva::harness
