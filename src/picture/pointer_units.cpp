#include "picture/pointer_units.h"

#include "picture/picture_geometry.h"

namespace vva {

PointerUnits ToPointerUnits(int c, int r) {
  return {static_cast<float>(c * picture::kUnitsAcross / picture::kInteriorWidth),
          static_cast<float>(r / picture::kPixelsPerUnitDown)};
}

}  // namespace vva
