#pragma once

namespace vva {

// Ends the program at once, exit status 0; implemented by the window.
class QuitRequest {
 public:
  virtual ~QuitRequest() = default;
  virtual void QuitProgram() = 0;
};

}  // namespace vva
