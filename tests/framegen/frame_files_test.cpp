// The viewer loads the committed frames as they are; these checks pin their container format,
// for the 1x set and for each larger one, whose measures scale with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "committed_frames.h"
#include "jpeg_layout.h"

namespace {

constexpr int kWidth = 512;       // at 1x
constexpr int kHeight = 384;      // at 1x
constexpr int kDotsPerInch = 96;  // at 1x
constexpr std::uint8_t kLumaSampling = 0x22;
constexpr std::uint8_t kChromaSampling = 0x11;
constexpr std::uintmax_t kKiB = 1024;

// Far outside a set's range the quality setting has drifted. The 1x frames measure 16.1 to
// 16.6 KiB, the 2x ones 44.1 to 45.9 KiB: smooth faces cost far less than four times as much at
// twice the size.
struct FileSizes {
  int scale;
  std::uintmax_t min_bytes;
  std::uintmax_t max_bytes;
};

constexpr FileSizes kFileSizes[] = {
    {1, 14 * kKiB, 20 * kKiB},
    {2, 38 * kKiB, 55 * kKiB},
};

// Everything the committed frames of `scale` must satisfy; empty when the layout is right.
std::vector<std::string> LayoutProblems(const JpegLayout& l, int scale) {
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
  // The same physical size at every scale: 96 dpi at 1x, 192 at 2x.
  expect(l.x_density == kDotsPerInch * scale && l.y_density == kDotsPerInch * scale,
         "density not 96 dpi times the scale");
  expect(l.thumbnail_width == 0 && l.thumbnail_height == 0, "APP0 carries a thumbnail");
  expect(l.baseline && l.other_frame_headers == 0, "not baseline");
  expect(l.width == kWidth * scale && l.height == kHeight * scale,
         "size not 512x384 times the scale");
  expect(l.sampling == std::vector<std::uint8_t>{kLumaSampling, kChromaSampling, kChromaSampling},
         "not three components at 4:2:0");
  expect(!l.has_restart_interval, "DRI present");
  expect(l.restart_markers == 0, "restart markers in the scan");
  return problems;
}

class FrameFiles : public ::testing::TestWithParam<FrameSet> {};

TEST_P(FrameFiles, EveryHolderHasTheViewerFormat) {
  const FrameSet& set = GetParam();
  const auto* sizes = std::find_if(std::begin(kFileSizes), std::end(kFileSizes),
                                   [&](const FileSizes& s) { return s.scale == set.scale; });
  ASSERT_NE(sizes, std::end(kFileSizes)) << "no file sizes for this set";
  for (int holder = 1; holder <= kHolders; ++holder) {
    SCOPED_TRACE(HolderFile(set, holder).string());
    const auto bytes = ReadBytes(HolderFile(set, holder));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(LayoutProblems(ReadJpegLayout(bytes), set.scale), std::vector<std::string>{});
    EXPECT_GE(bytes.size(), sizes->min_bytes);
    EXPECT_LE(bytes.size(), sizes->max_bytes);
  }
}

TEST_P(FrameFiles, NoFileBeyondTheLastHolder) {
  EXPECT_FALSE(std::filesystem::exists(HolderFile(GetParam(), 0)));
  EXPECT_FALSE(std::filesystem::exists(HolderFile(GetParam(), kHolders + 1)));
}

TEST_P(FrameFiles, TheToolsSideFilesAreBeside) {
  for (const char* name : {"table.csv", "libraries.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ReadBytes(std::filesystem::path(GetParam().dir) / name).empty());
  }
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

TEST_P(FrameFiles, DamagedLayoutsAreCaught) {
  const FrameSet& set = GetParam();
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
      {"density of another scale",
       [](auto b) {
         b[FindMarker(b, 0xE0) + 13] = static_cast<std::uint8_t>(b[FindMarker(b, 0xE0) + 13] + 96);
         return b;
       },
       "density not 96 dpi times the scale"},
      {"width of another scale",
       [](auto b) {
         // SOF0: length, precision, height, width; the width's high byte.
         b[FindMarker(b, 0xC0) + 7] = static_cast<std::uint8_t>(b[FindMarker(b, 0xC0) + 7] ^ 0x06);
         return b;
       },
       "size not 512x384 times the scale"},
      {"truncated",
       [](auto b) {
         b.resize(b.size() - 2);
         return b;
       },
       "no EOI at end"},
  };
  const auto good = ReadBytes(HolderFile(set, 1));
  ASSERT_FALSE(good.empty());
  ASSERT_EQ(LayoutProblems(ReadJpegLayout(good), set.scale), std::vector<std::string>{});
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    const auto problems = LayoutProblems(ReadJpegLayout(d.apply(good)), set.scale);
    EXPECT_NE(std::find(problems.begin(), problems.end(), d.expected), problems.end());
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, FrameFiles, ::testing::ValuesIn(kSets), SetName);

// table.csv as rows of fields.
std::vector<std::vector<std::string>> ReadTable(const FrameSet& set) {
  std::ifstream in(std::filesystem::path(set.dir) / "table.csv");
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string field; std::getline(cells, field, ',');) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

int Decimals(const std::string& number) {
  const auto point = number.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

// Each larger set is the same model drawn larger: its table has the 1x table's rows, the same
// angles and names, and every length times the scale, to within the printed rounding.
TEST(FrameSets, TablesDescribeOnePoseAtEveryScale) {
  // set, frame, cam_deg, roller_x, roller_y, lever_deg, adjuster_px, gap_cam, gap_guide,
  // gap_rollers, min_clearance, tightest
  constexpr bool kIsLength[] = {false, false, false, true, true, false,
                                true,  true,  true,  true, true, false};
  const auto base = ReadTable(kSets[0]);
  ASSERT_EQ(base.size(), std::size_t{kHolders} + 1);
  for (const FrameSet& set : kSets) {
    if (set.scale == 1) continue;
    SCOPED_TRACE(std::to_string(set.scale) + "x");
    const auto table = ReadTable(set);
    ASSERT_EQ(table.size(), base.size());
    EXPECT_EQ(table[0], base[0]);
    for (std::size_t row = 1; row < base.size(); ++row) {
      ASSERT_EQ(table[row].size(), std::size(kIsLength)) << "row " << row;
      ASSERT_EQ(base[row].size(), std::size(kIsLength)) << "row " << row;
      for (std::size_t col = 0; col < std::size(kIsLength); ++col) {
        SCOPED_TRACE("row " + std::to_string(row) + ", " + base[0][col]);
        if (!kIsLength[col]) {
          EXPECT_EQ(table[row][col], base[row][col]);
          continue;
        }
        // Each side is within half its last printed digit of the true length.
        const double last_digit = std::pow(10.0, -Decimals(base[row][col]));
        const double tolerance = (set.scale + 1) * last_digit / 2 + 1e-9;
        EXPECT_NEAR(std::strtod(table[row][col].c_str(), nullptr),
                    set.scale * std::strtod(base[row][col].c_str(), nullptr), tolerance);
      }
    }
  }
}

}  // namespace
