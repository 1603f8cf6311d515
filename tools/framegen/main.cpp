// Draws every frame of the mechanism into a folder as 1.jpg ... 54.jpg, with the solved table
// and the drawing libraries' versions beside them, and with --table prints the solved pose and
// gaps of each frame instead of (or as well as) drawing. --scale 2 draws the same frames at
// twice the size, for screens scaled to 200 %.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "draw/frame_painter.h"
#include "jpeg/jpeg_writer.h"
#include "library_versions.h"
#include "model/mechanism.h"
#include "model/mechanism_params.h"
#include "model/pose_report.h"

namespace {

int Usage() {
  std::cerr << "usage: framegen [--table] [--quality N] [--scale 1|2] [OUTPUT_DIR]\n"
               "  OUTPUT_DIR  folder for 1.jpg ... 54.jpg, table.csv and libraries.txt\n"
               "              (created if missing)\n"
               "  --table     print each frame's pose and gaps as CSV on stdout\n"
               "  --scale S   draw at S times 512 x 384 (default 1); the table's lengths are\n"
               "              in those pixels too\n";
  return 2;
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace framegen;
  bool table = false;
  int quality = kJpegQuality;
  int scale = 1;
  std::filesystem::path out_dir;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--table") == 0) {
      table = true;
    } else if (std::strcmp(argv[i], "--quality") == 0 && i + 1 < argc) {
      quality = std::stoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
      const std::string value = argv[++i];
      scale = 0;
      for (const int s : kScales) {
        if (value == std::to_string(s)) scale = s;
      }
      if (scale == 0) return Usage();
    } else if (argv[i][0] == '-' || !out_dir.empty()) {
      return Usage();
    } else {
      out_dir = argv[i];
    }
  }
  if (!table && out_dir.empty()) return Usage();

  try {
    const Mechanism mechanism;
    if (table) WritePoseReport(std::cout, mechanism, scale);
    if (out_dir.empty()) return 0;
    std::filesystem::create_directories(out_dir);
    for (int set = 0; set < params::kSetCount; ++set) {
      for (const FrameState& state : mechanism.SolveFrames(set)) {
        // Holder n shows slot n - 1; slots run set by set.
        const int holder = set * params::kFramesPerSet + state.frame + 1;
        WriteJpeg(PaintFrame(mechanism, state, scale), out_dir / (std::to_string(holder) + ".jpg"),
                  quality, DotsPerInch(scale));
      }
    }
    // Where the libraries differ from the ones that drew the committed frames, the tests can
    // only compare pixels within a tolerance; the table keeps the model itself exact.
    std::ostringstream pose_report;
    WritePoseReport(pose_report, mechanism, scale);
    WriteText(out_dir / "table.csv", pose_report.str());
    WriteText(out_dir / "libraries.txt", LibraryVersions());
  } catch (const std::exception& e) {
    std::cerr << "framegen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
