#pragma once

#include <string_view>

namespace vva {

// How the program names itself in the one line it prints when it cannot run.
inline constexpr const char* kProgramName = "dornavel-vva";

// The one way out of the program. A non-empty `message` is reported as one
// line, "dornavel-vva: <message>", where the user will see it; the windowing
// library is shut down and the process ends with `status` at once, with no
// further handler or loop pass.
[[noreturn]] void ExitProgram(int status, std::string_view message = {});

// The same line and status, for when the windowing library must not be
// called again: from inside its error callback, or from another thread while
// the main thread is stuck in it. The process ends without shutting the
// library down; the system reclaims what it held.
[[noreturn]] void ExitProgramNow(int status, std::string_view message);

}  // namespace vva
