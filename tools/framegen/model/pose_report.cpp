/*
 * Solves every set's frames, measures their gaps and writes one CSV row per frame.
 */
#include "model/pose_report.h"

#include <array>
#include <cstdio>

#include "model/clearance.h"
#include "model/mechanism_params.h"

namespace framegen {

void WritePoseReport(std::ostream& out, const Mechanism& mechanism, int scale) {
  // Only lengths are scaled; cam and lever angles print as solved.
  const double k = scale;
  out << "set,frame,cam_deg,roller_x,roller_y,lever_deg,adjuster_px,"
         "gap_cam,gap_guide,gap_rollers,min_clearance,tightest\n";
  for (int set = 0; set < params::kSetCount; ++set) {
    // SolveFrames drops the closing state, so each set gives kFramesPerSet rows.
    for (const FrameState& s : mechanism.SolveFrames(set)) {
      const FrameGaps g = MeasureGaps(mechanism, s);
      std::array<char, 256> line{};
      // The tightest pair is the first clearance, which relies on the list being sorted smallest
      // first and never empty.
      std::snprintf(
          line.data(), line.size(), "%d,%d,%.1f,%.3f,%.3f,%.4f,%.3f,%.4f,%.4f,%.4f,%.2f,%s\n",
          s.set, s.frame, s.cam_deg, k * s.intermediate.x, k * s.intermediate.y, s.lever_deg,
          k * s.adjuster_displacement, k * g.cam_contact, k * g.guide_contact, k * g.roller_contact,
          k * g.clearances.front().gap_px, g.clearances.front().between.c_str());
      out << line.data();
    }
  }
}

}  // namespace framegen
