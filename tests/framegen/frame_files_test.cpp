// The viewer loads the committed frames as they are; these checks pin their container format.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "jpeg_layout.h"

namespace {

constexpr int kHolders = 54;
constexpr int kWidth = 512;
constexpr int kHeight = 384;
constexpr std::uint8_t kLumaSampling = 0x22;
constexpr std::uint8_t kChromaSampling = 0x11;
constexpr std::uintmax_t kMinBytes = std::uintmax_t{14} * 1024;
constexpr std::uintmax_t kMaxBytes = std::uintmax_t{20} * 1024;

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path HolderFile(int holder) {
  return std::filesystem::path(FRAMES_DIR) / (std::to_string(holder) + ".jpg");
}

// Everything the committed frames must satisfy; empty when the layout is right.
std::vector<std::string> LayoutProblems(const JpegLayout& l) {
  std::vector<std::string> problems;
  auto expect = [&](bool ok, const char* what) {
    if (!ok) problems.emplace_back(what);
  };
  expect(l.error.empty(), "broken marker structure");
  expect(l.starts_with_soi, "no SOI at start");
  expect(l.ends_with_eoi, "no EOI at end");
  expect(l.has_jfif, "no JFIF APP0");
  expect(l.jfif_major == 1 && l.jfif_minor == 1, "JFIF version not 1.01");
  expect(l.density_units == 1, "density not in dots per inch");
  expect(l.x_density == 96 && l.y_density == 96, "density not 96x96");
  expect(l.thumbnail_width == 0 && l.thumbnail_height == 0, "APP0 carries a thumbnail");
  expect(l.baseline && l.other_frame_headers == 0, "not baseline");
  expect(l.width == kWidth && l.height == kHeight, "not 512x384");
  expect(l.sampling == std::vector<std::uint8_t>{kLumaSampling, kChromaSampling, kChromaSampling},
         "not three components at 4:2:0");
  expect(!l.has_restart_interval, "DRI present");
  expect(l.restart_markers == 0, "restart markers in the scan");
  return problems;
}

TEST(FrameFiles, EveryHolderHasTheViewerFormat) {
  for (int holder = 1; holder <= kHolders; ++holder) {
    SCOPED_TRACE(HolderFile(holder).string());
    const auto bytes = ReadBytes(HolderFile(holder));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(LayoutProblems(ReadJpegLayout(bytes)), std::vector<std::string>{});
    // Far outside this range the quality setting has drifted.
    EXPECT_GE(bytes.size(), kMinBytes);
    EXPECT_LE(bytes.size(), kMaxBytes);
  }
}

TEST(FrameFiles, NoFileBeyondTheLastHolder) {
  EXPECT_FALSE(std::filesystem::exists(HolderFile(0)));
  EXPECT_FALSE(std::filesystem::exists(HolderFile(kHolders + 1)));
}

// The checks above must be able to fail: damage a good file in the ways that matter and make
// sure each is reported.
struct Damage {
  const char* name;
  std::vector<std::uint8_t> (*apply)(std::vector<std::uint8_t>);
  const char* expected;
};

std::size_t FindMarker(const std::vector<std::uint8_t>& b, std::uint8_t type) {
  for (std::size_t i = 2; i + 1 < b.size(); ++i) {
    if (b[i] == 0xFF && b[i + 1] == type) return i;
  }
  return b.size();
}

TEST(FrameFiles, DamagedLayoutsAreCaught) {
  const std::vector<Damage> cases{
      {"thumbnail",
       [](auto b) {
         b[FindMarker(b, 0xE0) + 16] = 1;
         return b;
       },
       "APP0 carries a thumbnail"},
      {"JFIF 1.02",
       [](auto b) {
         b[FindMarker(b, 0xE0) + 10] = 2;
         return b;
       },
       "JFIF version not 1.01"},
      {"dots per cm",
       [](auto b) {
         b[FindMarker(b, 0xE0) + 11] = 2;
         return b;
       },
       "density not in dots per inch"},
      {"progressive",
       [](auto b) {
         b[FindMarker(b, 0xC0) + 1] = 0xC2;
         return b;
       },
       "not baseline"},
      {"4:4:4",
       [](auto b) {
         b[FindMarker(b, 0xC0) + 11] = 0x11;
         return b;
       },
       "not three components at 4:2:0"},
      {"DRI",
       [](auto b) {
         const std::vector<std::uint8_t> dri{0xFF, 0xDD, 0x00, 0x04, 0x00, 0x10};
         b.insert(b.begin() + static_cast<long>(FindMarker(b, 0xDA)), dri.begin(), dri.end());
         return b;
       },
       "DRI present"},
      {"truncated",
       [](auto b) {
         b.resize(b.size() - 2);
         return b;
       },
       "no EOI at end"},
  };
  const auto good = ReadBytes(HolderFile(1));
  ASSERT_FALSE(good.empty());
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    const auto problems = LayoutProblems(ReadJpegLayout(d.apply(good)));
    EXPECT_NE(std::find(problems.begin(), problems.end(), d.expected), problems.end());
  }
}

}  // namespace
