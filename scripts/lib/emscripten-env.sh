# shellcheck shell=bash
# How every CMake run for the web page calls Debian's Emscripten, with the
# cure for each known pitfall. Sourced by scripts/build-web and
# scripts/build-libraries; harmless where a pitfall does not occur.

# emcc's tools are node programs that load Debian's node modules (acorn);
# a node that is not Debian's own does not look there by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Configure-time run checks, and the programs built for node, run through
# node (`emscripten_node`). emcmake's own emulator passes a flag that newer
# node rejects, and emcc 3.1.6's output calls fetch() on file paths when
# node has a global fetch: without the cure the checks give nonsense
# (libjpeg-turbo stops with "Cannot determine word size"). The node of
# Debian 12 (18) and of Debian 13 (20) both take the flag, harmless where
# emcc reads files itself; a node without it runs without it.
emscripten_node=("$(command -v node)" --no-experimental-fetch)
if ! node --no-experimental-fetch -e '' 2>/dev/null; then
  emscripten_node=("$(command -v node)")
fi
emscripten_emulator=$(IFS=';' && echo "${emscripten_node[*]}")
# shellcheck disable=SC2034 # for the scripts that source this file
emscripten_cmake_args=(
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$emscripten_emulator")
