// The committed frames must be exactly what the tool draws today, so a change to the model or
// the drawing cannot land without regenerating them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kHolders = 54;

std::vector<char> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FramegenOutput, CommittedFramesAreTheToolsOutput) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("framegen-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const std::string command = std::string("\"") + FRAMEGEN_TOOL + "\" \"" + dir.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);

  for (int holder = 1; holder <= kHolders; ++holder) {
    const std::string name = std::to_string(holder) + ".jpg";
    SCOPED_TRACE(name);
    const auto drawn = ReadBytes(dir / name);
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(drawn == ReadBytes(std::filesystem::path(FRAMES_DIR) / name));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
