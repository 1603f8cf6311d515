// The tolerant frame comparison must still see a real change to the drawing: the smallest one
// is a part drawn one pixel away from where the model puts it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "draw/frame_painter.h"
#include "jpeg/jpeg_writer.h"
#include "model/mechanism.h"
#include "model/vec2.h"
#include "picture_difference.h"

namespace {

using framegen::FrameState;
using framegen::Vec2;

// The rollers are the parts whose place the drawing takes straight from the solved state.
enum class Part { kIntermediateRoller, kLeverRoller };

Vec2& CentreOf(FrameState& state, Part part) {
  return part == Part::kIntermediateRoller ? state.intermediate : state.lever_roller;
}

struct Move {
  const char* name;
  Part part;
  Vec2 by;
};

constexpr Move kMoves[] = {
    {"intermediate roller, right", Part::kIntermediateRoller, {1.0, 0.0}},
    {"intermediate roller, down", Part::kIntermediateRoller, {0.0, 1.0}},
    {"lever roller, left", Part::kLeverRoller, {-1.0, 0.0}},
    {"lever roller, up", Part::kLeverRoller, {0.0, -1.0}},
};

// At rest, and at peak lift in the large-lift setting, where the most parts overlap.
constexpr struct {
  int set;
  int frame;
} kFrames[] = {{0, 0}, {1, 4}};

class MovedPart : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("moved-part-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::vector<std::uint8_t> encoded(const framegen::Mechanism& mechanism, const FrameState& state,
                                    int scale = 1) {
    const auto file = dir_ / "frame.jpg";
    framegen::WriteJpeg(framegen::PaintFrame(mechanism, state, scale), file, framegen::kJpegQuality,
                        framegen::DotsPerInch(scale));
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path dir_;
};

TEST_F(MovedPart, OnePixelIsNotTheSameDrawing) {
  const framegen::Mechanism mechanism;
  for (const auto& at : kFrames) {
    const FrameState state = mechanism.SolveFrames(at.set).at(static_cast<std::size_t>(at.frame));
    const auto drawn = encoded(mechanism, state);
    for (const Move& move : kMoves) {
      SCOPED_TRACE(std::string(move.name) + ", set " + std::to_string(at.set) + " frame " +
                   std::to_string(at.frame));
      FrameState moved = state;
      CentreOf(moved, move.part) = CentreOf(moved, move.part) + move.by;
      const PictureDifference d = ComparePictures(drawn, encoded(mechanism, moved));
      EXPECT_FALSE(SameDrawing(d)) << Describe(d);
    }
  }
}

// A larger frame averaged down is compared with the 1x frame more loosely than two frames of
// one scale, since each anti-aliases at its own resolution; the same move must still show.
TEST_F(MovedPart, OnePixelAtALargerScaleIsNotTheOneTimesDrawing) {
  const framegen::Mechanism mechanism;
  for (const int scale : framegen::kScales) {
    if (scale == 1) continue;
    for (const auto& at : kFrames) {
      const FrameState state = mechanism.SolveFrames(at.set).at(static_cast<std::size_t>(at.frame));
      const auto base = encoded(mechanism, state);
      const std::string where = std::to_string(scale) + "x, set " + std::to_string(at.set) +
                                " frame " + std::to_string(at.frame);
      {
        SCOPED_TRACE("unmoved, " + where);
        const PictureDifference d =
            CompareAveragedDown(encoded(mechanism, state, scale), scale, base);
        EXPECT_TRUE(SameDrawingAcrossScales(d)) << Describe(d);
      }
      for (const Move& move : kMoves) {
        SCOPED_TRACE(std::string(move.name) + ", " + where);
        FrameState moved = state;
        CentreOf(moved, move.part) = CentreOf(moved, move.part) + move.by;
        const PictureDifference d =
            CompareAveragedDown(encoded(mechanism, moved, scale), scale, base);
        EXPECT_FALSE(SameDrawingAcrossScales(d)) << Describe(d);
      }
    }
  }
}

}  // namespace
