#pragma once

#include <string>

namespace framegen {

// The drawing and encoding libraries this build runs with, one "name version" per line. Other
// versions of cairo or pixman anti-alias edges differently and another JPEG encoder rounds
// differently, so the same model can give other bytes; the tests read this to know whether
// the committed frames must match byte for byte.
std::string LibraryVersions();

}  // namespace framegen
