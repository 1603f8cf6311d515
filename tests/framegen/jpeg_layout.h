#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the frame tests need to know about a JPEG file, read from its markers.
struct JpegLayout {
  bool starts_with_soi = false;
  bool ends_with_eoi = false;
  bool has_jfif = false;
  int jfif_major = 0;
  int jfif_minor = 0;
  int density_units = -1;
  int x_density = 0;
  int y_density = 0;
  int thumbnail_width = -1;
  int thumbnail_height = -1;
  bool baseline = false;        // an SOF0 frame header and no other SOF kind
  int other_frame_headers = 0;  // SOF1..SOF15
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> sampling;  // per component, 0xHV
  bool has_restart_interval = false;   // a DRI segment
  int restart_markers = 0;             // RSTn inside the entropy-coded data
  std::string error;                   // set when the marker structure is broken
};

JpegLayout ReadJpegLayout(const std::vector<std::uint8_t>& bytes);
