#pragma once

#include "input/quit_request.h"

namespace vva::testing {

// Stands in for ending the process: counts the requests instead.
class RecordingQuit final : public QuitRequest {
 public:
  void QuitProgram() override { ++requests; }
  int requests = 0;
};

}  // namespace vva::testing
