#!/usr/bin/env bash
# The golden replays on the replay tool built for WebAssembly, run by node:
# for every key script of tests/replays/, its output is byte for byte the
# one kept in tests/replays/expected/ (tests/replays/check_all.sh, the loop
# the Windows build's replays share), as the Linux build's is. The rules,
# the random numbers, the file loading and the JSON all go through the
# WebAssembly build.
#
# Usage: replays.sh BUILD_FOLDER   (scripts/web.sh's CMake folder, build/wasm)
set -euo pipefail
[[ $# -eq 1 && -f $1/tessellux-replay.js ]] || { echo "usage: replays.sh BUILD_FOLDER (with tessellux-replay.js)"; exit 2; }
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
replays=$here/../replays
# shellcheck source=../../scripts/lib/common.bash
source "$here/../../scripts/lib/common.bash"
need node
make_work

# check.sh runs the tool as one program.
cat >"$work/tessellux-replay" <<SCRIPT
#!/bin/sh
exec node --no-experimental-fetch "$build/tessellux-replay.js" "\$@"
SCRIPT
chmod +x "$work/tessellux-replay"

bash "$replays/check_all.sh" "$work/tessellux-replay" "$here/../data/game" "in WebAssembly"
