#pragma once

#include <map>
#include <utility>

#include "picture/present_schedule.h"

namespace vva {

// The area in which two decoded frames differ, found once per pair and
// remembered: the loop shows the same few pairs over and over. At most 54 x
// 54 pairs exist, so the memory stays bounded.
class ChangedAreaCache final : public ChangedAreas {
 public:
  PixelRect Between(const Picture& before, const Picture& now) override;

 private:
  std::map<std::pair<const Picture*, const Picture*>, PixelRect> known_;
};

}  // namespace vva
