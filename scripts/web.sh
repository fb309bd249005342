#!/usr/bin/env bash
# Builds the game as a static web page on Debian 12: installs emscripten and
# what else it needs, builds SDL2 and its satellites for WebAssembly from
# Debian's source packages (scripts/thirdparty.sh, cached), compiles the game
# and puts the page together (docs/web.md).
#
#   bash scripts/web.sh [PAGE_FOLDER [BUILD_FOLDER]]
#
# PAGE_FOLDER (default build/web) receives the page and nothing else: copy
# it to any static host, or serve it here with
#   python3 -m http.server -d build/web
# BUILD_FOLDER (default build/wasm) is CMake's; it also holds the replay
# tool built for node (tessellux-replay.js), for the tests (tests/web/).
# The last line of the output is the page's folder.
set -euo pipefail
cd "$(dirname "$0")/.."
page=${1:-build/web}
folder=${2:-build/wasm}
# shellcheck source=lib/emscripten.bash
source scripts/lib/emscripten.bash

bash scripts/deps.sh --web
prefix=$(bash scripts/thirdparty.sh web)
emscripten_environment
mkdir -p "$page"
cmake -S . -B "$folder" -DCMAKE_TOOLCHAIN_FILE="$emscripten_toolchain" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DCMAKE_BUILD_TYPE=Release \
  -DTESSELLUX_TESTS=OFF -DTESSELLUX_BENCHMARKS=OFF -DTESSELLUX_THIRDPARTY_LICENSES="$prefix/licenses" \
  -DTESSELLUX_WEB_FOLDER="$(cd "$page" && pwd)" >/dev/null
cmake --build "$folder" -j "$(nproc)"
echo "$page"
