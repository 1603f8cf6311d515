#include "ui/changed_area_cache.h"

#include "frames/frame_store.h"
#include "ui/frame_picture.h"

namespace vva {

PixelRect ChangedAreaCache::Between(const Picture& before, const Picture& now) {
  // Keyed by ordered pointer pair, so (a, b) and (b, a) are measured and stored apart.
  auto [known, added] = known_.try_emplace({&before, &now});
  if (added) {
    const auto& a = static_cast<const FramePicture&>(before);
    const auto& b = static_cast<const FramePicture&>(now);
    // Measured once, on the pair's first request; later calls return the stored rectangle.
    known->second =
        ChangedArea(a.pixels(), b.pixels(), kFrameWidth, kFrameHeight, b.pitch_pixels());
  }
  return known->second;
}

}  // namespace vva
