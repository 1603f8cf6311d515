/*
 * Scales interior pixel offsets linearly into pointer units; for example, row 256 gives ypos 10.
 */
#include "picture/pointer_units.h"

#include "picture/picture_geometry.h"

namespace vva {

PointerUnits ToPointerUnits(int c, int r) {
  return {static_cast<float>(c * picture_area::kPointerUnitsAcross / kFrameWidth),
          static_cast<float>(r / picture_area::kPixelsPerPointerUnitDown)};
}

}  // namespace vva
