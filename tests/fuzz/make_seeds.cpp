// Writes a few small packs as the fuzzer's starting corpus: one record per
// frame file given, plus an empty pack.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame_pack_writer.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string out = argv[1];
  std::ofstream(out + "/empty", std::ios::binary);
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::vector<std::uint8_t> jpeg{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::uint8_t> pack;
    vva::testing::AppendFrameRecord(pack, jpeg);
    std::ofstream seed(out + "/seed" + std::to_string(i - 1), std::ios::binary);
    seed.write(reinterpret_cast<const char*>(pack.data()),
               static_cast<std::streamsize>(pack.size()));
  }
  return 0;
}
