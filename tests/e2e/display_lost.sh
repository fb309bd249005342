#!/usr/bin/env bash
# The display fails under a running game, and the game ends at once with
# exit code 1 and a message, rather than crashing or living on without a
# window:
# - another program destroys the game's window: X reports an error for the
#   game's next request (Xlib prints it: BadWindow, or BadDrawable when that
#   request was drawing into the window, as a slower build's often is);
# - the X server goes away (it crashed, or the session ended): the game says
#   "tessellux: the connection to the display was lost", rather than
#   spinning on the dead connection.
#
# Usage: display_lost.sh GAME TEST-DATA-DIR CLOSE-WINDOW-HELPER
set -uo pipefail
game=$1
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"

# Waits up to 10 s for the game to end and expects exit code 1 (not a
# crash: a signal would give 128 or more) and line $1 in its output.
expect_failure_exit() {
  local since code
  since=$(now)
  before_deadline 10 "$since" game_has_exited || fail "$2: the game still runs 10 s later"
  wait "$game_pid"
  code=$?
  game_pid=
  ((code == 1)) || { cat "$work/game/out.log"; fail "$2: exit code $code, expected 1"; }
  grep -q "$1" "$work/game/out.log" || { cat "$work/game/out.log"; fail "$2: no line '$1' in the game's output"; }
  echo "$2: exit code $code after $(seconds_between "$since" "$(now)") s"
}

start_in_play() {
  start_game "$work/game"
  eventually find_window || { cat "$work/game/out.log"; fail "no window captioned Tessellux"; }
  eventually shows_title || fail "the title is not shown"
  press z || fail "xdotool could not press Z"
  sleep 1
}

start_xvfb
make_test_data "$work/game"

# 1. The window destroyed by another program.
start_in_play
xdotool windowclose "$window" || fail "xdotool could not destroy the window"
expect_failure_exit 'Bad\(Window\|Drawable\)' "window destroyed"

# 2. The X server gone.
start_in_play
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=
expect_failure_exit '^tessellux: the connection to the display was lost$' "display gone"
echo PASS
