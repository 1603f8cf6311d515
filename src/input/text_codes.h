#pragma once

#include <string>
#include <string_view>

namespace vva {

// Typed text, as the windowing library hands it over in UTF-8, as the 16-bit
// character codes the key handler takes: characters beyond the 16-bit range
// become surrogate pairs, malformed bytes become U+FFFD.
std::u16string TypedTextToCodes(std::string_view utf8);

}  // namespace vva
