#!/usr/bin/env bash
# On a 30-bit ("deep colour") X screen, where SDL's own software renderer
# does not know the window's pixel format, the game still opens its window
# and shows the title.
#
# Usage: deep_colour.sh GAME TEST-DATA-DIR CLOSE-WINDOW-HELPER
set -uo pipefail
game=$1
close_window=$3
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"

start_xvfb 1024x768 30
mkdir -p "$work/game/Data"
convert -size 640x480 "xc:rgb($title_colour)" "$work/game/Data/title.png" || fail "convert failed"
start_game "$work/game"
eventually find_window || { cat "$work/game/out.log"; fail "no window captioned Tessellux on a 30-bit screen"; }
# The screenshot comes back in 8 bits a channel: allow for rounding.
near_title() {
  local r g b
  IFS=, read -r r g b <<<"$title_colour"
  screenshot && convert "$work/shot.png" -format \
    "%[fx:abs(p{320,240}.r*255-$r) <= 1 && abs(p{320,240}.g*255-$g) <= 1 && abs(p{320,240}.b*255-$b) <= 1]" info: |
    grep -qx 1
}
eventually near_title || { cat "$work/game/out.log"; fail "the title is not shown (centre pixel $(pixel 320 240))"; }
close_and_expect_clean_exit "$work/game"
echo PASS
