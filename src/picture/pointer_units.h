#pragma once

namespace vva {

struct PointerUnits {
  float xpos;
  float ypos;
};

// Interior pixel (column c, row r), counted from the picture interior's
// top-left, in pointer units. Negative or outside pixels (a
// captured pointer) convert by the same rule.
PointerUnits ToPointerUnits(int c, int r);

}  // namespace vva
