#!/usr/bin/env bash
# The error box of the Windows build under Wine. tessellux-showcase.exe
# with --fault TEXT ends its run right after start-up as a mistake in the
# program would, through the game's own error path:
# - a window captioned "エラー" shows: Windows's message box, whose text
#   (read from Wine's trace of the box, its fonts drawing Japanese as empty
#   boxes) is TEXT, with the red error icon;
# - while the box is open the program waits for the player: it is still
#   running seconds later;
# - Return, the box's default button, closes it as OK (the trace: the dialog
#   ends with IDOK), and the program ends with exit code -1, 255 as seen
#   from Linux.
#
# Usage: error_box.sh BUILD_FOLDER
set -uo pipefail
build=$1
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
need python3
start_xvfb
start_wine

text='描画できません: Café «3»'
printf '*3\n' >"$work/run.keys"
# The message box's and the dialogs' traces only: the text, and how the box ended.
start_exe "$work/out.log" WINEDEBUG=-all,trace+msgbox,trace+dialog \
  "$build/tessellux-showcase.exe" "$work/run.keys" --root "$build" --fault "$text"

find_box() { window=$(xdotool search --name '^エラー$' 2>/dev/null | head -n 1) && [[ -n $window ]]; }
eventually --for 60 find_box || { grep -v 'trace:' "$work/out.log"; fail "no window captioned エラー"; }

# The text, as Wine's trace gives it: L"..." with \XXXX for each character
# outside ASCII.
shown=$(sed -n 's/.*trace:msgbox:MSGBOX_OnInit L"\(.*\)"$/\1/p' "$work/out.log" | head -n 1 |
  python3 -c 'import re, sys; print(re.sub(r"\\([0-9a-f]{4})", lambda m: chr(int(m[1], 16)), sys.stdin.read().strip()))')
[[ $shown == "$text" ]] || problem "the box says '$shown', expected '$text'"

# The error icon: the box's left part has a red disc.
eventually screenshot || fail "no screenshot of the box"
red=$(convert "$work/shot.png" -crop 48x48+0+0 +repage -fx 'r > 0.7 && g < 0.3 && b < 0.3' -format '%[fx:mean*w*h]' info:)
awk -v n="$red" 'BEGIN { exit !(n >= 50) }' || problem "no error icon: $red red pixels at the box's top left"

# It waits for the player.
sleep 3
game_has_exited && fail "the program ended with the box open (exit code $(wait "$game_pid"; echo $?))"

since=$(now)
press_focused Return || fail "xdotool could not press Return"
before_deadline 15 "$since" game_has_exited || fail "the program did not end within 15 s of Return in the box"
wait "$game_pid"
code=$?
game_pid=
((code == 255)) || problem "exit code $code after the box, expected 255 (-1)"
grep -q 'trace:dialog:EndDialog [0-9a-f]* 1$' "$work/out.log" ||
  problem "the box did not end with OK (IDOK, 1): $(grep 'EndDialog' "$work/out.log")"

finish_checks
