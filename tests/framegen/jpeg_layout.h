#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the frame tests need to know about a JPEG file, read from its markers.
struct JpegLayout {
  bool startsWithSoi = false;
  bool endsWithEoi = false;
  bool hasJfif = false;
  int jfifMajor = 0;
  int jfifMinor = 0;
  int densityUnits = -1;
  int xDensity = 0;
  int yDensity = 0;
  int thumbnailWidth = -1;
  int thumbnailHeight = -1;
  bool baseline = false;      // an SOF0 frame header and no other SOF kind
  int otherFrameHeaders = 0;  // SOF1..SOF15
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> sampling;  // per component, 0xHV
  bool hasRestartInterval = false;     // a DRI segment
  int restartMarkers = 0;              // RSTn inside the entropy-coded data
  std::string error;                   // set when the marker structure is broken
};

JpegLayout readJpegLayout(const std::vector<std::uint8_t>& bytes);
