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

}  // namespace vva
