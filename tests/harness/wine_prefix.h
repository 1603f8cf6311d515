#pragma once

#include <string>
#include <vector>

// The Windows program's surroundings under Wine, for the tests that start
// the .exe through it (VVA_VIEWER_EMULATOR). They share the tests' own Wine
// prefix (WINEPREFIX), set by scripts/check-windows.
namespace vva::harness {

// Whether the viewer is started through an emulator (Wine) at all.
bool ViewerUnderEmulator();

// Runs a Windows program through the emulator on the display named (the
// Wine processes it starts, which outlive it for a while, then stay on the
// test's display) and waits for it; empty when it ended with status 0, else what went wrong
// with what it wrote on stderr.
std::string RunUnderEmulator(const std::vector<std::string>& command,
                             const std::string& display_name);

// Sets the DPI of every monitor for the programs started after it, as Wine
// reads it: LogPixels (a DWORD) in HKEY_CURRENT_USER\Control Panel\Desktop.
// A running wineserver keeps serving the registry, and a new process reads
// the value anew, so no restart is needed. Empty when done, else why not.
std::string SetPrefixDpi(int dpi, const std::string& display_name);

}  // namespace vva::harness
