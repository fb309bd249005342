#!/usr/bin/env bash
# Builds the Windows game on Debian 12: installs the cross-compiler and what
# else it needs, builds SDL2 and its satellites for Windows from Debian's
# source packages (scripts/thirdparty.sh, cached), cross-compiles the game
# and its tools, and packs tessellux-windows-x86_64.zip (docs/windows.md).
#
#   bash scripts/windows.sh [BUILD_FOLDER]     (default build/windows)
#
# The last line of its output is the zip's path. The build folder also
# holds the Windows builds of the replay tool and the showcase, for the
# tests under Wine (tests/windows/).
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build/windows}

bash scripts/deps.sh --windows
prefix=$(bash scripts/thirdparty.sh windows)
cmake -S . -B "$folder" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-w64-x86_64.cmake" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release -DTESSELLUX_TESTS=OFF -DTESSELLUX_BENCHMARKS=OFF \
  -DTESSELLUX_THIRDPARTY_LICENSES="$prefix/licenses" >/dev/null
cmake --build "$folder" -j "$(nproc)"
echo "$folder/tessellux-windows-x86_64.zip"
