/*
 * Tests FrameStore on packs made here and on the two packs the program embeds. FixturePack writes
 * one flat grey JPEG per holder in kStoredHolderOrder, at a level from LevelOf. An override may
 * change one holder's JPEG before it is appended. DecodedLevel decodes a holder's slot and reads
 * the level back, which shows which record that slot came from. Open must refuse bad packs with a
 * one-line message, while a damaged scan only fails in Decode.
 */
#include "frames/frame_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "frame_pack_writer.h"
#include "frames/embedded_frames.h"
#include "frames/holder_order.h"
#include "jpeg_fixture.h"

namespace vva {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Holder h is painted a grey level of its own, so a decode tells which
// holder's picture it is.
std::uint8_t LevelOf(int holder) {
  // Holders 1 to 54 give levels 4 to 216, four apart, so the ±1 tolerance still tells any two
  // holders apart.
  return static_cast<std::uint8_t>(holder * 4);
}

struct FixturePack {
  // `jpeg_of` may replace the picture of a holder.
  template <typename Override>
  explicit FixturePack(Override jpeg_of) {
    // Records go in stored order, not holder order, so a store that read slots by position would
    // decode the wrong level.
    for (int holder : kStoredHolderOrder) {
      Bytes jpeg = testing::FlatJpeg(kFrameWidth, kFrameHeight, LevelOf(holder), LevelOf(holder),
                                     LevelOf(holder));
      jpeg_of(holder, jpeg);
      testing::AppendFrameRecord(bytes, jpeg);
    }
  }
  FixturePack() : FixturePack([](int, Bytes&) {}) {}
  Bytes bytes;
};

std::uint8_t DecodedLevel(FrameStore& store, int holder) {
  std::vector<std::uint8_t> xrgb(kFrameXrgbBytes);
  std::string error;
  EXPECT_TRUE(store.Decode(SlotOfHolder(holder), xrgb.data(), kFramePitch, error)) << error;
  // Flat jpegs decode flat; check a corner and the middle.
  const std::size_t middle = std::size_t{kFrameHeight / 2} * kFramePitch + kFramePitch / 2;
  EXPECT_EQ(xrgb[0], xrgb[middle]);
  // Returns one channel of the middle pixel; in a grey picture every colour channel carries the
  // level.
  return xrgb[middle];
}

TEST(HolderOrder, IsEveryHolderOnceWithElevenTwelveThirteenScrambled) {
  std::array<int, kFrameCount> sorted = kStoredHolderOrder;
  std::sort(sorted.begin(), sorted.end());
  // Sorting and matching 1 to kFrameCount proves each holder appears exactly once.
  for (int i = 0; i < kFrameCount; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i + 1);
  EXPECT_EQ(kStoredHolderOrder.front(), 54);
  // The scrambled run is what the messages below rely on: record 42 is index 41, holder 12.
  EXPECT_EQ(kStoredHolderOrder[40], 14);
  EXPECT_EQ((std::array{kStoredHolderOrder[41], kStoredHolderOrder[42], kStoredHolderOrder[43]}),
            (std::array{12, 11, 13}));
  EXPECT_EQ(kStoredHolderOrder.back(), 1);
}

TEST(FrameStore, GivesEachHolderItsPictureByNumberNotByStoredPosition) {
  FixturePack pack;
  std::string error;
  auto store = FrameStore::Open(pack.bytes, error);
  ASSERT_TRUE(store) << error;
  // Slots 10, 11 and 12 are holders 11, 12 and 13, stored as 12, 11, 13.
  for (int holder : {11, 12, 13, 1, 19, 54}) {
    EXPECT_NEAR(DecodedLevel(*store, holder), LevelOf(holder), 1) << "holder " << holder;
  }
}

TEST(FrameStore, IgnoresWhatARecordHoldsAfterItsPicture) {
  // Like a record that kept leftover compressed data and a second
  // end-of-image marker behind its picture.
  const Bytes other = testing::FlatJpeg(kFrameWidth, kFrameHeight, 200, 10, 10);
  FixturePack pack([&](int holder, Bytes& jpeg) {
    if (holder != 19) return;
    // Skipping the second picture's first two bytes drops its start-of-image marker. Its remaining
    // data and end-of-image marker then trail holder 19's picture. Holder 20 is checked too, so
    // the next record must still be found.
    jpeg.insert(jpeg.end(), other.begin() + 2, other.end());
  });
  std::string error;
  auto store = FrameStore::Open(pack.bytes, error);
  ASSERT_TRUE(store) << error;
  EXPECT_NEAR(DecodedLevel(*store, 19), LevelOf(19), 1);
  EXPECT_NEAR(DecodedLevel(*store, 20), LevelOf(20), 1);
}

TEST(FrameStore, RefusesABrokenPackWithOneLineNamingTheRecord) {
  struct Case {
    const char* name;
    Bytes pack;
    const char* message_start;
  };
  const Bytes small = testing::FlatJpeg(256, 192, 1, 2, 3);
  Bytes truncated = FixturePack().bytes;
  // Cutting 100 bytes off the end damages the last stored record, holder 1, which is record 54.
  truncated.erase(truncated.end() - 100, truncated.end());
  Bytes one_missing;
  // With 53 small records the count is reported, not their size, so the count is checked first.
  for (int i = 0; i < kFrameCount - 1; ++i) testing::AppendFrameRecord(one_missing, small);
  const Case cases[] = {
      {"wrong size", FixturePack([&](int h, Bytes& p) {
                       if (h == 30) p = small;
                     }).bytes,
       "frame record 25 (Image30): picture is 256 x 192, not 512 x 384"},
      {"not a picture", FixturePack([&](int h, Bytes& p) {
                          if (h == 12) p.assign(300, 7);
                        }).bytes,
       "frame record 42 (Image12): "},
      {"truncated last record", truncated, "frame record 54 (byte "},
      {"a record missing", one_missing, "frame pack holds 53 records, not 54"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(FrameStore::Open(c.pack, error)) << c.name;
    // rfind at position 0 is a starts-with check; only the fixed prefix of each message is
    // compared.
    EXPECT_EQ(error.rfind(c.message_start, 0), 0u) << c.name << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
  }
}

TEST(FrameStore, RefusesAPictureCutShortWhenDecoding) {
  // The header is sound, the scan is not: only a full decode finds it.
  FixturePack pack([](int holder, Bytes& jpeg) {
    // Only the back half of holder 5's JPEG goes, so its header still reads and Open accepts the
    // pack.
    if (holder == 5) jpeg.erase(jpeg.begin() + std::ssize(jpeg) / 2, jpeg.end());
  });
  std::string error;
  auto store = FrameStore::Open(pack.bytes, error);
  ASSERT_TRUE(store) << error;
  std::vector<std::uint8_t> xrgb(kFrameXrgbBytes);
  EXPECT_FALSE(store->Decode(SlotOfHolder(5), xrgb.data(), kFramePitch, error));
  EXPECT_EQ(error.rfind("frame Image5: ", 0), 0u) << error;
}

Bytes ReadAsset(const std::string& folder, int holder) {
  std::ifstream in(folder + "/" + std::to_string(holder) + ".jpg", std::ios::binary);
  // A missing or unreadable file yields no bytes, which the caller's emptiness check turns into a
  // failure.
  return {std::istreambuf_iterator<char>(in), {}};
}

struct EmbeddedSet {
  const char* name;
  std::span<const std::uint8_t> pack;
  FrameSize size;
  const char* folder;
};

// Both packs the program carries, each against the files it was made from.
TEST(EmbeddedFrames, EverySlotShowsThePictureOfItsHolderFile) {
  // FrameSize{} opens the 1x pack at the default size, which the last test shows is 512 x 384.
  const EmbeddedSet sets[] = {
      {"1x", EmbeddedFramePack(), FrameSize{}, VVA_FRAME_DIR},
      {"2x", EmbeddedFramePack2x(), kFrameSize2x, VVA_FRAME_DIR_2X},
  };
  for (const EmbeddedSet& set : sets) {
    std::string error;
    auto store = FrameStore::Open(set.pack, set.size, error);
    ASSERT_TRUE(store) << set.name << ": " << error;
    EXPECT_EQ(store->size(), set.size);
    JpegDecoder reference;
    // Rows carry no padding, so the two buffers compare byte for byte.
    const int pitch = set.size.width * 4;
    std::vector<std::uint8_t> embedded(static_cast<std::size_t>(pitch) *
                                       static_cast<std::size_t>(set.size.height));
    std::vector<std::uint8_t> from_file(embedded.size());
    for (int slot = 0; slot < kFrameCount; ++slot) {
      // HolderOf maps the slot back to its file, so each slot is checked against its own source
      // JPEG.
      const Bytes file = ReadAsset(set.folder, HolderOf(FrameSlot{slot}));
      ASSERT_FALSE(file.empty()) << set.name << " slot " << slot;
      ASSERT_TRUE(store->Decode(FrameSlot{slot}, embedded.data(), pitch, error)) << error;
      ASSERT_TRUE(
          reference.DecodeXrgb(file, from_file.data(), set.size.width, pitch, set.size.height))
          << reference.last_error();
      EXPECT_EQ(embedded, from_file) << set.name << " slot " << slot;
    }
  }
}

// A pack opened as the other size is refused at once, naming both sizes:
// the program never shows a set at the wrong scale.
TEST(EmbeddedFrames, APackOfTheOtherSizeIsRefused) {
  std::string error;
  EXPECT_FALSE(FrameStore::Open(EmbeddedFramePack2x(), FrameSize{}, error));
  EXPECT_NE(error.find("picture is 1024 x 768, not 512 x 384"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(FrameStore::Open(EmbeddedFramePack(), kFrameSize2x, error));
  EXPECT_NE(error.find("picture is 512 x 384, not 1024 x 768"), std::string::npos) << error;
}

}  // namespace
}  // namespace vva
