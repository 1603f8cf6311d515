#pragma once

#include <memory>

namespace vva {

// A decoded frame as the window holds it. The engine only passes pictures
// around by shared reference; what is inside belongs to the window layer.
class Picture {
 public:
  virtual ~Picture() = default;
};

using PictureRef = std::shared_ptr<const Picture>;

}  // namespace vva
