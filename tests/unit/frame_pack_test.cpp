/*
 * Builds packs with the shared record writer and checks that WalkFramePack splits them back into
 * the same pictures. A broken record must be refused with its 1-based number and byte offset.
 */
#include "frames/frame_pack.h"

#include <gtest/gtest.h>

#include "frame_pack_writer.h"

namespace vva {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Pack(std::initializer_list<Bytes> jpegs) {
  Bytes pack;
  for (const Bytes& p : jpegs) testing::AppendFrameRecord(pack, p);
  return pack;
}

TEST(WalkFramePack, FindsEveryRecordOfASoundPack) {
  // b is empty and c is longer than 65535 bytes, so a record may hold nothing and a length may
  // need its third byte.
  const Bytes a{0xFF, 0xD8, 1, 2, 0xFF, 0xD9}, b{}, c(70000, 0x5A);
  const Bytes pack = Pack({a, b, c});
  const PackWalk walk = WalkFramePack(pack);
  ASSERT_EQ(walk.error, "");
  ASSERT_EQ(walk.jpegs.size(), 3u);
  EXPECT_EQ(Bytes(walk.jpegs[0].begin(), walk.jpegs[0].end()), a);
  EXPECT_TRUE(walk.jpegs[1].empty());
  EXPECT_EQ(Bytes(walk.jpegs[2].begin(), walk.jpegs[2].end()), c);
  // Record c's length field follows records a (8 + 6 bytes), b (8) and its marker.
  const auto length_field = pack.begin() + 14 + 8 + 4;
  // 70000 is 0x011170, written low byte first.
  EXPECT_EQ(Bytes(length_field, length_field + 4), (Bytes{0x70, 0x11, 0x01, 0x00}));
  EXPECT_TRUE(WalkFramePack({}).jpegs.empty());
}

TEST(WalkFramePack, RefusesABrokenPackNamingTheRecord) {
  const Bytes good = Pack({{1, 2, 3}});
  struct Case {
    const char* name;
    Bytes pack;
    const char* message;
  };
  // good is an 8-byte header plus 3 bytes, so each appended record starts at byte 11 and is record
  // 2.
  Bytes bad_marker = good;
  bad_marker.insert(bad_marker.end(), {0x6C, 0x74, 0x00, 0x01, 0, 0, 0, 0});
  Bytes past_end = good;
  past_end.insert(past_end.end(), {0x6C, 0x74, 0, 0, 5, 0, 0, 0, 9, 9, 9, 9});
  Bytes huge = good;
  // The length is the largest 32-bit value; the message must still report it whole, with the one
  // byte left.
  huge.insert(huge.end(), {0x6C, 0x74, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 9});
  Bytes short_header = good;
  // Only five of the eight header bytes follow.
  short_header.insert(short_header.end(), {0x6C, 0x74, 0, 0, 1});
  const Case cases[] = {
      {"bad marker", bad_marker, "frame record 2 (byte 11): bad record marker"},
      {"length past the end", past_end,
       "frame record 2 (byte 11): length 5 runs past the end (4 bytes left)"},
      {"length far past the end", huge,
       "frame record 2 (byte 11): length 4294967295 runs past the end (1 bytes left)"},
      {"truncated header", short_header, "frame record 2 (byte 11): header cut short"},
  };
  for (const Case& c : cases) {
    const PackWalk walk = WalkFramePack(c.pack);
    EXPECT_EQ(walk.error, c.message) << c.name;
  }
}

}  // namespace
}  // namespace vva
