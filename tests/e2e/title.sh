#!/usr/bin/env bash
# The real game in a real X server (Xvfb, no window manager): its window is
# captioned "Tessellux" with a 640 x 480 client area and shows the title
# picture; without the picture it shows the white fallback text at the top
# left on black; closing the window ends the game with exit code 0.
#
# Usage: title.sh GAME TEST-DATA-DIR CLOSE-WINDOW-HELPER
set -uo pipefail
game=$1
close_window=$3
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"

shows_title() { screenshot && [[ $(pixel 320 240) == "srgb(40,90,160)" && $(pixel 0 0) == "srgb(40,90,160)" ]]; }

start_xvfb
# The title's picture alone, without the records' line below it.
use_classic_screens

# 1. With the title picture.
mkdir -p "$work/with/Data"
convert -size 640x480 xc:'rgb(40,90,160)' "$work/with/Data/title.png" || fail "convert failed"
start_game "$work/with"
eventually find_window || { cat "$work/with/out.log"; fail "no window captioned Tessellux"; }
size=$(window_size)
[[ $size == 640x480 ]] || fail "client area is $size, expected 640x480"
eventually shows_title || fail "the title picture is not shown (centre pixel $(pixel 320 240))"
close_and_expect_clean_exit "$work/with"

# 2. Without it: the fallback text, white, in the top-left corner only.
mkdir -p "$work/without/Data"
start_game "$work/without"
eventually find_window || { cat "$work/without/out.log"; fail "no window captioned Tessellux"; }
eventually shows_fallback_text ||
  fail "no white fallback text at the top left on black (text $(brightest 400x16+0+0), below $(brightest 640x456+0+24))"
close_and_expect_clean_exit "$work/without"

echo PASS
