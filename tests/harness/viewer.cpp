#include "viewer.h"

namespace vva::harness {

std::vector<std::string> ViewerCommand() {
  return {VVA_VIEWER_PATH};
}

}  // namespace vva::harness
