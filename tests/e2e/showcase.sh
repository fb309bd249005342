#!/usr/bin/env bash
# The showcase program: the real game in a real X server (Xvfb), keys from a
# script, a fixed seed, and PNG pictures of chosen frames. The pictures are
# 640 x 480 and show exactly the frame asked for: the title in the frame
# before the Z press, and in the frame of the press the field whose every
# cell is what the replay tool reports for the same script and seed.
#
# Usage: showcase.sh GAME TEST-DATA-DIR CLOSE-WINDOW-HELPER
set -uo pipefail
game=$1
root=$2/game
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
need jq
showcase=$(dirname "$game")/tessellux-showcase
replay=$(dirname "$game")/tessellux-replay

# Colours of the test data's cell pictures, in CellKind order, and of its
# title picture (64 x 48, drawn at the top left on black).
cells=("40,60,120" "90,90,110" "240,240,240" "30,110,230" "250,220,120" "60,200,220" "230,60,60")
title_colour=200,120,40

colour() { convert "$work/$1.png" -format "%[pixel:p{$2,$3}]" info:; }

start_xvfb
printf '*3\n44\n*10\n' >"$work/run.keys"
ASAN_OPTIONS=detect_leaks=0 "$showcase" "$work/run.keys" --seed 7 --root "$root" \
  --shot "3:$work/title.png" --shot "4:$work/play.png" >"$work/out.log" 2>&1 ||
  { cat "$work/out.log"; fail "the showcase failed"; }

for shot in title play; do
  size=$(identify -format '%wx%h' "$work/$shot.png") || fail "$shot.png is not a picture"
  [[ $size == 640x480 ]] || fail "$shot.png is $size, expected 640x480"
done
[[ $(colour title 10 10) == "srgb($title_colour)" && $(colour title 320 240) == "srgb(0,0,0)" ]] ||
  fail "frame 3 does not show the title (top left $(colour title 10 10), centre $(colour title 320 240))"

# The field: 16 x 12 cells of 25 pixels from (20, 110), one pixel from the
# middle of each, row by row, against the replay tool's cells of frame 4.
"$replay" "$work/run.keys" --seed 7 --root "$root" --out "$work/replay.jsonl" || fail "the replay tool failed"
expected=$(jq -r 'select(.frame == 4) | .field.cells[][]' "$work/replay.jsonl" |
  while read -r kind; do echo "srgb(${cells[kind]})"; done)
shown=$(convert "$work/play.png" -crop 400x300+20+110 +repage -sample 16x12 txt:- |
  sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*,[0-9]*,[0-9]*\)).*/srgb(\1)/p')
[[ $(wc -l <<<"$expected") == 192 ]] || fail "the replay tool reported no field for frame 4"
diff <(echo "$expected") <(echo "$shown") >"$work/diff" ||
  { head -n 20 "$work/diff"; fail "frame 4's field differs from the replay tool's cells"; }

echo PASS
