#!/usr/bin/env bash
# Instructions per play frame: valgrind's callgrind counts the instructions
# of whole headless games (update and draw of every frame, the computer
# player's choices included; starting a game is not counted) and divides by
# the frames. The figure does not depend on the machine's load.
#
#   bash scripts/perf/instructions.sh [GAMES]            release build
#   bash scripts/perf/instructions.sh --check LIMIT PLAY_GAMES
#       counts one game with the given tessellux_play_games and fails when a
#       frame takes LIMIT instructions or more (the CTest check)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
limit=
if [[ ${1:-} == --check ]]; then
  limit=$2 play=$3 games=1
else
  games=${1:-1}
  build=${TESSELLUX_PERF_BUILD:-$root/build/perf}
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "$(nproc)" --target tessellux_play_games >/dev/null
  play=$build/tessellux_play_games
fi
command -v valgrind >/dev/null || { echo "valgrind is not installed"; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" --toggle-collect='*playFrames*' \
  "$play" "$games" >"$out/stdout" 2>"$out/stderr" || { cat "$out/stderr"; exit 1; }
frames=$(awk '/^games/ { print $4 }' "$out/stdout")
instructions=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/stderr")
[[ -n $frames && -n $instructions ]] || { cat "$out/stdout" "$out/stderr"; exit 1; }
per_frame=$((instructions / frames))
echo "instructions: $per_frame per frame ($instructions in $frames frames of $games game(s))"
if [[ -n $limit ]] && ((per_frame >= limit)); then
  echo "FAIL: $per_frame instructions per frame, the limit is $limit"
  exit 1
fi
exit 0
