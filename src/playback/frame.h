#pragma once

#include <memory>

namespace vva {

// A frame as the window holds it, ready to show. The engine only passes
// frames around by shared reference; what is inside is the picture area's
// own (picture/tiled_frame.h).
class Frame {
 public:
  virtual ~Frame() = default;
};

using FrameRef = std::shared_ptr<const Frame>;

}  // namespace vva
