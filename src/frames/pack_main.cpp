// Build-time tool: packs assets/frames/<holder>.jpg into the frame pack, in
// the stored holder order.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "frames/frame_pack.h"
#include "frames/holder_order.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FRAME_FOLDER PACK_FILE\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<std::uint8_t> pack;
  // Writing in kStoredHolderOrder gives the stored order FrameStore::Open maps back to slots,
  // holder 54 first.
  for (int holder : vva::kStoredHolderOrder) {
    const std::string path = folder + "/" + std::to_string(holder) + ".jpg";
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> jpeg{std::istreambuf_iterator<char>(in), {}};
    // A file that cannot be opened leaves the stream failed without eof, and that is reported here
    // as unreadable.
    if (!in.good() && !in.eof()) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      return 1;
    }
    // Catches a file that opened but holds no bytes.
    if (jpeg.empty()) {
      std::fprintf(stderr, "missing or empty frame %s\n", path.c_str());
      return 1;
    }
    vva::AppendFrameRecord(pack, jpeg);
  }
  // trunc replaces any earlier pack of the same name.
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(pack.size()));
  // If the file could not be opened, the write fails too, so one check covers both.
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
