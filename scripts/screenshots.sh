#!/usr/bin/env bash
# Takes the README's screenshots of the real game: its SDL window in a
# private X server (Xvfb), its renderer and the repository's Data/, with the
# game's additions on (erase effects, end-screen figures, legend, records).
# Nobody can reach the cleared screen on demand, so tessellux-showcase plays
# the golden key scripts of tests/replays/ with their seeds, exactly as the
# replay tool does, and saves the pictures of chosen frames:
#
#   title.png           overflow.keys, frame 3: the title
#   play.png            timeout.keys, frame 19130: marked squares of both
#                       colours, the 15 blocks the Timeline has passed glowing
#   erase.png           timeout.keys, frame 19147: the 17 blocks erased at
#                       frame 19142 flashing out
#   gameover.png        overflow.keys, frame 1530: 30 frames after the pile
#                       reached the top (the prompt still dimmed)
#   timeout.png         timeout.keys, frame 24100: the time ran out (the game
#                       ended at frame 23972; Z is taken again)
#   cleared.png         cleared.keys, frame 20400: the cleared picture with
#                       the game's figures
#
# and each also at twice the size (NAME@2x.png), as the game shows it in a
# window of 1280 x 960: whole multiples enlarge every pixel into a square.
#
# The frames were found in the replay tool's output (--draws without
# --classic): scene, cells, and the effects' pictures drawn.
#
# Usage: scripts/screenshots.sh [BUILD-DIR]
#   BUILD-DIR: the CMake build folder to use or create (default build/showcase).
# Writes docs/screenshots/. Needs what `bash scripts/test.sh` installs
# (cmake, a C++ compiler, the SDL2 development packages, Xvfb, ImageMagick).
# Takes a few minutes: the cleared game is more than 20000 frames long.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build/showcase}
out=$repo/docs/screenshots
replays=$repo/tests/replays

fail() { echo "screenshots: $*" >&2; exit 1; }
[[ -d $repo/Data ]] || fail "$repo/Data is missing"

# A fresh folder builds only what the showcase needs; an existing one keeps
# its settings.
options=()
[[ -f $build/CMakeCache.txt ]] || options=(-DTESSELLUX_TESTS=OFF -DTESSELLUX_BENCHMARKS=OFF)
cmake -S "$repo" -B "$build" "${options[@]}" >/dev/null
cmake --build "$build" --target tessellux-showcase -j 2 >/dev/null
showcase=$build/tessellux-showcase

# A display of our own, ended on exit.
# shellcheck source=lib/xvfb.bash
source "$repo/scripts/lib/xvfb.bash"
need identify
make_work
start_xvfb_display 1024x768x24 "$work/xvfb.log" || fail "could not start Xvfb"
mkdir -p "$out"

# Plays golden script $1 with the seed its "# replay:" line names; the
# remaining arguments are FRAME:NAME pairs. The repository's Data/ is used
# directly (--root), so pictures changed since the last build show too.
shoot() {
  local keys=$replays/$1.keys seed shots=() shot
  shift
  seed=$(sed -n 's/^# replay: .*--seed \([0-9]*\).*/\1/p' "$keys")
  for shot in "$@"; do shots+=(--shot "${shot%%:*}:$out/${shot#*:}.png"); done
  echo "screenshots: $(basename "$keys") --seed $seed"
  "$showcase" "$keys" --seed "$seed" --root "$repo" --additions "${shots[@]}" 2>"$work/showcase.log" ||
    { cat "$work/showcase.log" >&2; fail "the showcase failed on $(basename "$keys")"; }
}

shoot overflow 3:title 1530:gameover
shoot timeout 19130:play 19147:erase 24100:timeout
shoot cleared 20400:cleared

for name in title play erase gameover timeout cleared; do
  size=$(identify -format '%wx%h' "$out/$name.png")
  [[ $size == 640x480 ]] || fail "$name.png is $size, expected 640x480"
  # Twice the size, as a window of 1280 x 960 shows it: each pixel a square.
  convert "$out/$name.png" -filter point -resize 200% "$out/$name@2x.png"
done
echo "screenshots: written to $out"
