#!/usr/bin/env bash
# Builds the game (installing what it needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTESSELLUX_TESTS=OFF -DTESSELLUX_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target tessellux -j "$(nproc)"
exec build/release/tessellux
