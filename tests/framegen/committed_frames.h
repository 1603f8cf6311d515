#pragma once

// The committed frames as the framegen tests find them: one set per drawing scale, each in its
// folder (FRAMES_DIR and FRAMES_2X_DIR, which the test's build defines), and each frame in the
// file of its holder, 1.jpg to 54.jpg.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

inline constexpr int kHolders = 54;

struct FrameSet {
  int scale;
  const char* dir;
};

// The 1x set first: the larger sets are checked against it.
inline constexpr FrameSet kSets[] = {{1, FRAMES_DIR}, {2, FRAMES_2X_DIR}};
static_assert(kSets[0].scale == 1);

inline std::string HolderFileName(int holder) {
  return std::to_string(holder) + ".jpg";
}

inline std::filesystem::path HolderFile(const FrameSet& set, int holder) {
  return std::filesystem::path(set.dir) / HolderFileName(holder);
}

// The file's bytes; none when it cannot be read.
inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Names the set in test names and messages by its scale, "2x".
inline void PrintTo(const FrameSet& set, std::ostream* out) {
  *out << set.scale << "x";
}
inline std::string SetName(const ::testing::TestParamInfo<FrameSet>& info) {
  return std::to_string(info.param.scale) + "x";
}
