#!/usr/bin/env bash
# The error box of the Windows build: a mistake in the program (the
# showcase's --fault, which ends a run as one would, through the same entry
# and box as the game) shows the system's message box captioned "エラー";
# the program waits while the box is open and ends with exit code -1 (255
# as the shell sees it) once the player closes it with Return.
#
# Usage: error_box.sh WINDOWS-BUILD CLOSE-WINDOW-HELPER
set -uo pipefail
build=$1
close_window=$2
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
start_wine

find_box() { box=$(xdotool search --name '^エラー$' 2>/dev/null | head -n 1) && [[ -n $box ]]; }

# The showcase reads its key script from standard input: none.
start_windows_game "$work/showcase.log" "$build/tessellux-showcase.exe" - --fault "画像が足りません (test)"
eventually --for 90 find_box || { cat "$work/showcase.log"; fail "no window captioned エラー"; }
size=$(xwininfo -id "$box" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w " " h }')
read -r width height <<<"$size"
((width >= 100 && height >= 60)) || fail "the box is only ${width} x ${height} pixels"
sleep 2
game_has_exited && fail "the program ended while its error box was still open"
press_in "$box" Return
since=$(now)
before_deadline 30 "$since" game_has_exited || fail "the program did not end within 30 s of the box's closing"
wait "$game_pid"
code=$?
game_pid=
((code == 255)) || { cat "$work/showcase.log"; fail "exit code $code after the error box, expected 255 (-1)"; }
echo PASS
