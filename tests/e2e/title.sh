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
work=$(mktemp -d)
xvfb_pid=
game_pid=

cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }

# Retries a check every 0.2 s for at most 15 s; succeeds as soon as it does.
eventually() {
  local tries
  for ((tries = 0; tries < 75; tries++)); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

start_xvfb() {
  local n
  for ((n = 90; n < 140; n++)); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    if eventually xdpyinfo >/dev/null 2>&1; then return 0; fi
    kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=
  done
  fail "could not start Xvfb"
}

# Starts the game copied into folder $1 (it finds Data/ beside itself).
start_game() {
  cp "$game" "$1/tessellux"
  SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$1/tessellux" </dev/null >"$1/out.log" 2>&1 &
  game_pid=$!
}

find_window() { window=$(xdotool search --name '^Tessellux$' 2>/dev/null | head -n 1) && [[ -n $window ]]; }

screenshot() { import -window "$window" "$work/shot.png" 2>/dev/null; }

# Prints the colour of pixel ($1, $2) of the screenshot as srgb(r,g,b).
pixel() { convert "$work/shot.png" -format "%[pixel:p{$1,$2}]" info:; }

# Prints the brightest value (0..1) inside the screenshot's rectangle $1 (WxH+X+Y).
brightest() { convert "$work/shot.png" -crop "$1" +repage -colorspace Gray -format '%[fx:maxima]' info:; }

shows_title() { screenshot && [[ $(pixel 320 240) == "srgb(40,90,160)" && $(pixel 0 0) == "srgb(40,90,160)" ]]; }

shows_fallback_text() {
  screenshot || return 1
  awk -v text="$(brightest 400x16+0+0)" -v below="$(brightest 640x456+0+24)" \
    -v right="$(brightest 200x24+440+0)" 'BEGIN { exit !(text > 0.9 && below == 0 && right == 0) }'
}

# Closes the window as a window manager would and expects exit code 0.
close_and_expect_clean_exit() {
  "$close_window" "$window" || fail "could not send the close request"
  eventually bash -c "! kill -0 $game_pid 2>/dev/null" || fail "the game did not exit after its window was closed"
  wait "$game_pid"
  local code=$?
  game_pid=
  [[ $code -eq 0 ]] || { cat "$1/out.log"; fail "exit code $code after closing the window, expected 0"; }
}

start_xvfb

# 1. With the title picture.
mkdir -p "$work/with/Data"
convert -size 640x480 xc:'rgb(40,90,160)' "$work/with/Data/title.png" || fail "convert failed"
start_game "$work/with"
eventually find_window || { cat "$work/with/out.log"; fail "no window captioned Tessellux"; }
geometry=$(xwininfo -id "$window")
width=$(awk '/^ *Width:/ { print $2 }' <<<"$geometry")
height=$(awk '/^ *Height:/ { print $2 }' <<<"$geometry")
[[ $width == 640 && $height == 480 ]] || fail "client area is ${width}x${height}, expected 640x480"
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
