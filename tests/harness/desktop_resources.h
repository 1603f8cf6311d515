#pragma once

#include <string>

#include "xvfb_server.h"

namespace vva::harness {

// Publishes `text` as the screen's resource database (the root window's
// RESOURCE_MANAGER), as a desktop does for its settings, "Xft.dpi: 192"
// among them. Programs read it when they connect. True when it was set.
bool PublishResources(XvfbServer& server, const std::string& text);

}  // namespace vva::harness
