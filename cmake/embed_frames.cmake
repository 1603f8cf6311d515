# Packs <folder>/<holder>.jpg into a frame pack and writes it as a C++ byte
# array with the function that hands it to the program. A script rather
# than a tool of our own or an assembler include, so that every toolchain,
# cross compilers included, builds the program the same way with nothing run
# but CMake itself.
#   cmake -DFRAME_DIR=<folder> -DFUNCTION=<name> -DOUTPUT=<file.cpp> -P embed_frames.cmake
# FUNCTION is EmbeddedFramePack (assets/frames) or EmbeddedFramePack2x
# (assets/frames-2x), as frames/embedded_frames.h declares them.
#   cmake -DFRAME_DIR=<folder> -DHEX_OUTPUT=<file.hex> -P embed_frames.cmake
# writes the same pack as hex digits instead, for a file of its own beside
# the program (the web page's 2x frames, packaging/web): CMake cannot
# write bytes, so a step after it turns the digits into the pack's bytes.
#
# The stored order of the holders (frames/holder_order.h): 54 down to 14,
# then 12, 11, 13, then 10 down to 1. The unit tests read every slot of the
# embedded pack back against its holder file, so the two cannot drift apart.
cmake_minimum_required(VERSION 3.25)
if(NOT HEX_OUTPUT AND NOT FUNCTION MATCHES "^EmbeddedFramePack$|^EmbeddedFramePack2x$")
  message(FATAL_ERROR "FUNCTION must be EmbeddedFramePack or EmbeddedFramePack2x")
endif()

set(holders)
foreach(holder RANGE 54 14 -1)
  list(APPEND holders ${holder})
endforeach()
list(APPEND holders 12 11 13)
foreach(holder RANGE 10 1 -1)
  list(APPEND holders ${holder})
endforeach()

# Each record: the marker 6C 74 00 00, the JPEG's length as four bytes
# little-endian, the JPEG stream (frames/frame_pack.h).
set(hex "")
foreach(holder IN LISTS holders)
  set(path ${FRAME_DIR}/${holder}.jpg)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "missing frame ${path}")
  endif()
  file(SIZE ${path} length)
  if(length EQUAL 0)
    message(FATAL_ERROR "empty frame ${path}")
  endif()
  file(READ ${path} jpeg HEX)
  math(EXPR length_hex "${length}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${length_hex}" 2 -1 length_hex)
  string(LENGTH "${length_hex}" digits)
  math(EXPR padding "8 - ${digits}")
  string(REPEAT "0" ${padding} zeros)
  set(length_hex "${zeros}${length_hex}")
  set(length_le "")
  foreach(at 6 4 2 0)
    string(SUBSTRING "${length_hex}" ${at} 2 byte)
    string(APPEND length_le "${byte}")
  endforeach()
  string(APPEND hex "6c740000${length_le}${jpeg}")
endforeach()

if(HEX_OUTPUT)
  file(WRITE ${HEX_OUTPUT}.new "${hex}")
  file(COPY_FILE ${HEX_OUTPUT}.new ${HEX_OUTPUT} ONLY_IF_DIFFERENT)
  file(REMOVE ${HEX_OUTPUT}.new)
  return()
endif()

string(LENGTH "${hex}" hex_digits)
math(EXPR pack_size "${hex_digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x..," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")

file(CONFIGURE OUTPUT ${OUTPUT}.new @ONLY CONTENT [=[
// Written at build time by cmake/embed_frames.cmake from @FRAME_DIR@.
#include "frames/embedded_frames.h"

namespace vva {
namespace {

alignas(16) constexpr std::uint8_t kFramePack[@pack_size@] = {
@bytes@
};

}  // namespace

std::span<const std::uint8_t> @FUNCTION@() {
  return kFramePack;
}

}  // namespace vva
]=])
# Only a changed pack recompiles the array.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
