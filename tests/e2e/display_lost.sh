#!/usr/bin/env bash
# The X server goes away under a running game (it crashed, or the session
# ended): the game ends at once with a non-zero exit code and says why in
# one line, rather than living on with no window, spinning on a dead
# connection.
#
# Usage: display_lost.sh GAME TEST-DATA-DIR CLOSE-WINDOW-HELPER
set -uo pipefail
game=$1
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"

start_xvfb
make_test_data "$work/game"
start_game "$work/game"
eventually find_window || { cat "$work/game/out.log"; fail "no window captioned Tessellux"; }
eventually shows_title || fail "the title is not shown"
press z || fail "xdotool could not press Z"
sleep 1

kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=
since=$(now)
before_deadline 10 "$since" game_has_exited || fail "the game still runs 10 s after its display went away"
wait "$game_pid"
code=$?
game_pid=
((code != 0)) || fail "exit code 0 after losing the display, expected a failure"
grep -qx 'tessellux: the connection to the display was lost' "$work/game/out.log" ||
  { cat "$work/game/out.log"; fail "the game did not say that the display was lost"; }
echo "exit code $code after $(seconds_between "$since" "$(now)") s"
echo PASS
