#pragma once

#include <ostream>

#include "model/mechanism.h"

namespace framegen {

// One line per set and frame: the solved pose and every gap, so a change to the model can be
// reviewed as a diff of numbers rather than of pictures.
void WritePoseReport(std::ostream& out, const Mechanism& mechanism);

}  // namespace framegen
