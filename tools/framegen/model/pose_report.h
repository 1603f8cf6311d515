#pragma once

#include <ostream>

#include "model/mechanism.h"

namespace framegen {

// One line per set and frame: the solved pose and every gap, so a change to the model can be
// reviewed as a diff of numbers rather than of pictures. Lengths are in the pixels of frames
// drawn at `scale` (the model's own lengths times scale); angles do not change with it.
void WritePoseReport(std::ostream& out, const Mechanism& mechanism, int scale = 1);

}  // namespace framegen
