#!/usr/bin/env bash
# On an X11 desktop set to draw at twice the size (its Xft.dpi resource at
# 192), the game's window opens at 1280 x 960 and shows the title at twice
# its size, crisp; at 96 (no scaling) it opens at 640 x 480. A desktop that
# asks for more than the screen can hold gets the largest whole size that
# fits.
#
# Usage: desktop_scale.sh GAME TEST-DATA-DIR CLOSE-WINDOW-HELPER
set -uo pipefail
game=$1
close_window=$3
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
need xprop

start_xvfb 1600x1200
mkdir -p "$work/game/Data"
# A title with detail in every pixel row and column, so that scaling shows.
convert -size 640x480 'pattern:checkerboard' -fill "rgb($title_colour)" -draw 'rectangle 100,100 300,200' \
  "$work/game/Data/title.png" || fail "convert failed"
convert "$work/game/Data/title.png" -scale 200% "$work/twice.png" || fail "convert failed"
use_classic_screens


# Starts the game with the desktop's Xft.dpi at $1 and expects a window of
# size $2 showing picture $3.
expect_window() {
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.antialias:\t1\nXft.dpi:\t%s\n' "$1")" ||
    fail "could not set the desktop's resources"
  start_game "$work/game"
  eventually find_window || { cat "$work/game/out.log"; fail "Xft.dpi $1: no window captioned Tessellux"; }
  eventually shows "$3" "$2" ||
    fail "Xft.dpi $1: the window is $(window_size), expected $2 showing $(basename "$3") ($(differing "$3") pixels differ)"
  close_and_expect_clean_exit "$work/game"
}

expect_window 192 1280x960 "$work/twice.png"
expect_window 96 640x480 "$work/game/Data/title.png"
# Three times would be 1920 x 1440, larger than the 1600 x 1200 screen.
expect_window 288 1280x960 "$work/twice.png"
echo PASS
