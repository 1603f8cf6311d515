#include "wine_prefix.h"

#include <chrono>
#include <cstdlib>
#include <optional>

#include "launched_program.h"

namespace vva::harness {
namespace {

const char* Emulator() {
  const char* emulator = std::getenv("VVA_VIEWER_EMULATOR");
  return emulator != nullptr && *emulator != 0 ? emulator : nullptr;
}

}  // namespace

bool ViewerUnderEmulator() {
  return Emulator() != nullptr;
}

std::string RunUnderEmulator(const std::vector<std::string>& command,
                             const std::string& display_name) {
  if (!ViewerUnderEmulator()) return "VVA_VIEWER_EMULATOR is not set";
  std::vector<std::string> full{Emulator()};
  full.insert(full.end(), command.begin(), command.end());
  LaunchedProgram program(display_name, full);
  // A first Wine process boots the prefix's server, which takes seconds.
  const std::optional<int> status = program.WaitForExit(std::chrono::seconds(60));
  if (status == 0) return "";
  std::string what = full[1];
  what += status ? " ended with status " + std::to_string(*status) : " did not end";
  const std::string said = program.Stderr();
  return said.empty() ? what : what + ": " + said;
}

std::string SetPrefixDpi(int dpi, const std::string& display_name) {
  std::string set =
      RunUnderEmulator({"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                        "REG_DWORD", "/d", std::to_string(dpi), "/f"},
                       display_name);
  if (!set.empty()) return set;
  // A Wine server that is still running may keep the DPI it started with
  // (Debian 13's Wine kept the window at 516 x 386 after the value changed),
  // so it is ended, and the next program starts one that reads the value.
  // (With no server left, --kill has nothing to end: its status is not
  // telling.)
  for (const char* step : {"--kill", "--wait"}) {
    LaunchedProgram server(display_name, {"wineserver", step});
    if (!server.WaitForExit(std::chrono::seconds(30)))
      return std::string("wineserver ") + step + " did not end";
  }
  return "";
}

}  // namespace vva::harness
