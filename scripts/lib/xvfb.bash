# shellcheck shell=bash
# A private Xvfb display for the scripts that run the real game (the
# end-to-end tests, the measurements, the screenshot tool and the checks on a
# fresh Debian), and the game's window on it. Named .bash: it is sourced, not
# run. The window helpers read and set `window`; screenshots go to
# $work/shot.png (common.bash's make_work).
#
# The server picks a free display number itself and writes it to a pipe only
# once it accepts connections (-displayfd). Choosing a number by looking for
# free lock files instead races with scripts that run at the same time: two
# of them can pick the same number, and the loser then talks to the winner's
# server until it goes away.

# shellcheck source=common.bash
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

# -noreset keeps the server as it is when its last client leaves, so that
# what a script sets on it (root window properties) stays for the next one.
#
# start_xvfb_display SIZE LOG: starts Xvfb with one screen of SIZE (WxHxDEPTH)
# logging to file LOG; sets xvfb_pid and exports DISPLAY. Fails (status 1)
# when the server does not come up within 15 s.
start_xvfb_display() {
  local size=$1 log=$2 fifo number=
  need Xvfb
  fifo=$(mktemp -u)
  mkfifo "$fifo" || return 1
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$fifo" >"$log" 2>&1 &
  xvfb_pid=$!
  # The server closes the pipe if it dies, so the read never waits for longer
  # than the timeout.
  read -r -t 15 number <"$fifo" || number=
  rm -f "$fifo"
  if [[ ! $number =~ ^[0-9]+$ ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    return 1
  fi
  export DISPLAY=":$number"
}

# Sets `window` to the game's window (captioned "Tessellux"); fails while
# there is none.
find_window() { window=$(xdotool search --name '^Tessellux$' 2>/dev/null | head -n 1) && [[ -n $window ]]; }

# Holds key $1 (an X key name) down for about 80 ms, long enough for the game
# to see it in at least one frame, then lets it go. One xdotool does both: on
# a busy machine, starting a second one for the release could take long
# enough for the game to see the key held into its repeat (10 frames).
# $2, when given, holds it that many seconds instead.
press() { xdotool keydown --window "$window" "$1" sleep "${2:-0.08}" keyup --window "$window" "$1"; }

# A screenshot of the window into $work/shot.png. One that takes longer than
# 20 s is given up (a capture racing the game's start on a loaded machine has
# been seen to wait forever); callers retry through `eventually`.
screenshot() { timeout 20 import -window "$window" "$work/shot.png" 2>/dev/null; }

# Pixels of the screenshot that differ from picture $1 (of the same size).
differing() { compare -metric AE "$work/shot.png" "$1" null: 2>&1; }

# The window is $2 (WxH) and shows exactly picture $1.
shows() { screenshot && [[ $(identify -format '%wx%h' "$work/shot.png") == "$2" && $(differing "$1") == 0 ]]; }

# Pixels that differ in area $3 (WxH+X+Y) between pictures $1 and $2.
differing_between() { compare -metric AE "$1[$3]" "$2[$3]" null: 2>&1; }

# Pixels that differ in area $2 (WxH+X+Y) between the screenshot and picture $1.
differing_in() { differing_between "$work/shot.png" "$1" "$2"; }

# The window, 640 x 480, shows the title picture $1 pixel for pixel, but for
# the Timeline's beam stepping across its pile (rows 350 to 431) and the
# records' line over its bottom left corner (title_records_area).
# shellcheck disable=SC2034 # read by the scripts that source this
title_records_area=320x24+0+456
shows_title_picture() {
  screenshot && [[ $(identify -format '%wx%h' "$work/shot.png") == 640x480 ]] &&
    [[ $(differing_in "$1" 640x350+0+0) == 0 && $(differing_in "$1" 640x24+0+432) == 0 ]] &&
    [[ $(differing_in "$1" 320x24+320+456) == 0 ]]
}
