# shellcheck shell=bash
# Debian's emscripten as the browser build and scripts/thirdparty.sh's web
# recipe use it. Sourced; sets no shell options of its own.

# emscripten's own CMake toolchain file (read by the scripts that source this).
# shellcheck disable=SC2034
emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# Exports what emcc needs to run here: node must find the JavaScript
# modules Debian installs in /usr/share/nodejs (acorn and others), which a
# node not built by Debian does not look in by itself.
# emcc's check of its own installation costs a tenth of a second a call,
# and configuring SDL2 calls it hundreds of times.
emscripten_environment() {
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  export EMCC_SKIP_SANITY_CHECK=1
}
