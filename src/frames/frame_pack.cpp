/*
 * Splits a frame pack into its JPEG records without copying them. WalkFramePack steps from header
 * to header and checks each marker and length against the bytes still left. It stops at the first
 * bad record, keeping the records found so far and an error that names the bad one.
 */
#include "frames/frame_pack.h"

#include <algorithm>

namespace vva {
namespace {

std::string RecordError(std::size_t index, std::size_t offset, const std::string& what) {
  // Records are counted from 1 in messages, so index 0 reads as "frame record 1"; the offset is
  // where that record's header starts.
  return "frame record " + std::to_string(index + 1) + " (byte " + std::to_string(offset) +
         "): " + what;
}

}  // namespace

PackWalk WalkFramePack(std::span<const std::uint8_t> pack) {
  PackWalk walk;
  std::size_t offset = 0;
  while (offset < pack.size()) {
    const std::size_t index = walk.jpegs.size();
    const std::size_t left = pack.size() - offset;
    // A tail shorter than a header is an error even if it is only padding; an empty pack walks to
    // no records and no error.
    if (left < kRecordHeaderSize) {
      walk.error = RecordError(index, offset, "header cut short");
      return walk;
    }
    const auto header = pack.subspan(offset, kRecordHeaderSize);
    if (!std::equal(kRecordMarker.begin(), kRecordMarker.end(), header.begin())) {
      walk.error = RecordError(index, offset, "bad record marker");
      return walk;
    }
    // Little-endian: header bytes 04 01 00 00 give a length of 0x104, which is 260.
    const std::uint32_t length = std::uint32_t{header[4]} | std::uint32_t{header[5]} << 8 |
                                 std::uint32_t{header[6]} << 16 | std::uint32_t{header[7]} << 24;
    // Compared against what is left instead of adding offset and length, so a huge length cannot
    // wrap around; here left is at least the header size, so the subtraction cannot wrap either.
    if (length > left - kRecordHeaderSize) {
      walk.error = RecordError(index, offset,
                               "length " + std::to_string(length) + " runs past the end (" +
                                   std::to_string(left - kRecordHeaderSize) + " bytes left)");
      return walk;
    }
    // The span points into `pack`, which must outlive the walk.
    walk.jpegs.push_back(pack.subspan(offset + kRecordHeaderSize, length));
    offset += kRecordHeaderSize + length;
  }
  return walk;
}

}  // namespace vva
