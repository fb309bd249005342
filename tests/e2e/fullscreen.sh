#!/usr/bin/env bash
# Fullscreen under a real window manager (Openbox on Xvfb): F11 and Alt+Enter
# each switch the game's window to desktop fullscreen, where the title fills
# the whole 1024 x 768 screen (the picture scaled, aspect kept: the screen is
# 4:3 like the game), and back to the 640 x 480 window.
#
# Usage: fullscreen.sh GAME TEST-DATA-DIR CLOSE-WINDOW-HELPER
set -uo pipefail
game=$1
close_window=$3
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
need openbox xprop

start_xvfb 1024x768
openbox >"$work/openbox.log" 2>&1 &
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
eventually wm_running || { cat "$work/openbox.log"; fail "Openbox did not start"; }

mkdir -p "$work/game/Data"
convert -size 640x480 "xc:rgb($title_colour)" "$work/game/Data/title.png" || fail "convert failed"
start_game "$work/game"
eventually find_window || { cat "$work/game/out.log"; fail "no window captioned Tessellux"; }

fullscreen_state() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
screen_shot() { import -window root "$work/shot.png" 2>/dev/null; }
# The title colour at the screen's corners and centre: the picture fills it.
fills_screen() {
  screen_shot && local p &&
    for p in "0 0" "1023 0" "0 767" "1023 767" "512 384"; do
      # shellcheck disable=SC2086
      [[ $(pixel $p) == "srgb($title_colour)" ]] || return 1
    done
}
is_fullscreen() { [[ $(window_size) == 1024x768 ]] && fullscreen_state && fills_screen; }
is_windowed() { [[ $(window_size) == 640x480 ]] && ! fullscreen_state; }

eventually is_windowed || fail "the window starts at $(window_size), expected 640x480 and not fullscreen"
# The window manager may still be mapping the window: wait for the picture.
eventually shows_title || fail "the title is not shown"

for keys in F11 alt+Return; do
  xdotool key --window "$window" "$keys" || fail "could not press $keys"
  eventually is_fullscreen || fail "$keys: the window is $(window_size), not a fullscreen 1024x768 filled by the title"
  xdotool key --window "$window" "$keys" || fail "could not press $keys"
  eventually is_windowed || fail "$keys again: the window is $(window_size), not back to 640x480"
done

close_and_expect_clean_exit "$work/game"
echo PASS
