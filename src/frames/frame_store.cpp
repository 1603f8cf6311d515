/*
 * Opens a pack as a FrameStore. It walks the records, requires one per entry of kStoredHolderOrder
 * and reads each picture's header through the store's decoder to check its size. It then files
 * each JPEG under its slot. Decode later turns a slot's JPEG into pixels with that same decoder.
 */
#include "frames/frame_store.h"

#include "frames/frame_pack.h"
#include "frames/holder_order.h"

namespace vva {
namespace {

std::string HolderName(std::size_t stored_index) {
  // stored_index must be below kStoredHolderOrder.size(). Index 0 gives "frame record 1
  // (Image54)".
  return "frame record " + std::to_string(stored_index + 1) + " (Image" +
         std::to_string(kStoredHolderOrder[stored_index]) + ")";
}

std::string SizeText(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

std::optional<FrameStore> FrameStore::Open(std::span<const std::uint8_t> pack, FrameSize size,
                                           std::string& error) {
  const PackWalk walk = WalkFramePack(pack);
  if (!walk.error.empty()) {
    error = walk.error;
    return std::nullopt;
  }
  // Checked before the loop so that kStoredHolderOrder[i] stays in range.
  if (walk.jpegs.size() != kStoredHolderOrder.size()) {
    error = "frame pack holds " + std::to_string(walk.jpegs.size()) + " records, not " +
            std::to_string(kStoredHolderOrder.size());
    return std::nullopt;
  }
  FrameStore store;
  store.size_ = size;
  for (std::size_t i = 0; i < walk.jpegs.size(); ++i) {
    // Only the header is parsed here; the full decode waits for Decode.
    const auto found = store.decoder_->ReadSize(walk.jpegs[i]);
    if (!found) {
      error = HolderName(i) + ": " + store.decoder_->last_error();
      return std::nullopt;
    }
    if (found->width != size.width || found->height != size.height) {
      error = HolderName(i) + ": picture is " + SizeText(found->width, found->height) + ", not " +
              SizeText(size.width, size.height);
      return std::nullopt;
    }
    // Stored record 0 is holder 54, so it goes to slot 53. The order lists each holder 1..54 once,
    // so every slot is filled exactly once.
    store.by_slot_[SlotOfHolder(kStoredHolderOrder[i]).at()] = walk.jpegs[i];
  }
  return store;
}

std::span<const std::uint8_t> FrameStore::Jpeg(FrameSlot slot) const {
  // std::array::at throws std::out_of_range for a slot outside 0..53.
  return by_slot_.at(slot.at());
}

bool FrameStore::Decode(FrameSlot slot, std::uint8_t* xrgb_pixels, int pitch, std::string& error) {
  // The destination must hold size_.height rows of `pitch` bytes, each row at least size_.width
  // times 4 bytes.
  if (!decoder_->DecodeXrgb(Jpeg(slot), xrgb_pixels, size_.width, pitch, size_.height)) {
    error = "frame Image" + std::to_string(HolderOf(slot)) + ": " + decoder_->last_error();
    return false;
  }
  return true;
}

}  // namespace vva
