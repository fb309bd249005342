#!/usr/bin/env bash
# The real game in a real X server (Xvfb, no window manager) with devices
# missing or failing, and the window closed or put aside in every scene:
# - without an audio device (SDL has no such driver), and with one that
#   fails to open (SDL's disk driver told to write into a folder that does
#   not exist), the game is silent but shows the title, Z starts a game whose
#   frames go on, and closing the window ends it with exit code 0;
# - the showcase plays a whole game up to the game-over scene and then goes
#   on in it as the game does (--hold): closing the window there ends the
#   program with exit code 0 at once (the title and play scenes: title.sh,
#   play.sh; the cleared scene: bad_files.sh);
# - the game loses the focus: from then on no frame passes (the field stays
#   exactly as it was); it gets the focus back: the game goes on from where
#   it stopped, without making up for the time it was put aside.
# Without any display at all: no_display.sh.
#
# Usage: devices.sh GAME TEST-DATA-DIR CLOSE-WINDOW-HELPER
set -uo pipefail
game=$1
close_window=$3
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
showcase=$(dirname "$game")/tessellux-showcase

# A game is in play: bench rows at the top, one Timeline column.
shows_play() { read_field && find_line && [[ ${field[0]:0:1} == [-\|] && ${field[1]:15:1} == [-\|WB] ]]; }

# The Timeline stands on another column than $1.
line_moved_from() { read_field && find_line && ((line != $1)); }

start_xvfb
make_test_data "$work/game"

# 1. No audio device, and one that fails to open: a silent game.
for settings in "SDL_AUDIODRIVER=no_such_driver" "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/missing/sound.raw"; do
  # shellcheck disable=SC2086 # the settings are words
  start_game "$work/game" $settings
  eventually find_window || { cat "$work/game/out.log"; fail "$settings: no window captioned Tessellux"; }
  eventually shows_title || fail "$settings: the title picture is not shown (centre pixel $(pixel 320 240))"
  press z || fail "xdotool could not press Z"
  if ! eventually shows_play; then
    show_field
    fail "$settings: after Z the field does not show a game; the cells seen are above"
  fi
  first_line=$line
  eventually line_moved_from "$first_line" || problem "$settings: the Timeline stays on column $first_line"
  close_and_expect_clean_exit "$work/game" 5
  echo "$settings: a silent game, the Timeline moved from column $first_line to $line, exit code 0"
done

# 2. The game-over scene: the showcase plays quick_game.keys to its frame
# 300 (game over from frame 274) and goes on there until the window closes.
started=$(now)
env ASAN_OPTIONS=detect_leaks=0 "$showcase" "$e2e_dir/quick_game.keys" --seed 1 --root "$work/game" \
  --shot "300:$work/over.png" --hold </dev/null >"$work/game/out.log" 2>&1 &
game_pid=$!
shot_taken() { grep -qs '^frame 300:' "$work/game/out.log" || game_has_exited; }
before_deadline 120 "$started" shot_taken || fail "the showcase did not reach frame 300 in 120 s"
game_has_exited && { cat "$work/game/out.log"; fail "the showcase ended before its window was closed"; }
eventually find_window || fail "no window captioned Tessellux in the game-over scene"
eventually screenshot || fail "no screenshot of the game-over scene"
why=$(python3 "$e2e_dir/frames.py" expect "$work/over.png" "$work/shot.png" same) ||
  problem "the window does not go on showing the game-over scene: $why"
# The test data has no game-over picture: its white fallback text stands in
# the centre, where nothing else is white.
white=$(convert "$work/over.png" -crop 320x16+320+240 +repage -fill black +opaque white -format '%[fx:mean*w*h]' info:)
((${white%.*} >= 40)) || problem "frame 300 does not show the game-over scene: no fallback text in the centre"
close_and_expect_clean_exit "$work/game" 5
echo "game-over scene: closed, exit code 0"

# 3. The focus. Without a window manager no window has the focus until it is
# given one: the game gets it, then the root window takes it (as when
# another program is chosen), then the game gets it back.
start_game "$work/game"
eventually find_window || { cat "$work/game/out.log"; fail "no window captioned Tessellux"; }
root_window=$(xwininfo -root | awk '/Window id:/ { print $4 }')
xdotool windowfocus --sync "$window" || fail "xdotool could not give the game the focus"
eventually shows_title || fail "the title picture is not shown (centre pixel $(pixel 320 240))"
press z || fail "xdotool could not press Z"
eventually shows_play || { show_field; fail "after Z the field does not show a game; the cells seen are above"; }
eventually line_moved_from "$line" || fail "the Timeline does not move before the focus is taken away"

xdotool windowfocus --sync "$root_window" || fail "xdotool could not give the root window the focus"
# The game takes the loss in within a frame or two; a second is plenty.
sleep 1
if ! { read_field && find_line; }; then
  show_field
  fail "no Timeline column once the focus was taken"
fi
paused_field=("${field[@]}")
paused_line=$line
sleep 4
read_field || fail "no field to read while the game is put aside"
if [[ ${field[*]} != "${paused_field[*]}" ]]; then
  echo "    at first:"
  printf '    %s\n' "${paused_field[@]}"
  echo "    four seconds later:"
  show_field
  problem "the field changed while the game did not have the focus"
fi

xdotool windowfocus --sync "$window" || fail "xdotool could not give the game the focus back"
resumed_at=$(now)
# Follow the Timeline for four seconds, every quarter second, counting each
# column it moves on (mod 16). The game runs 60 frames a second, a column
# every 30 frames: had it made up for the four seconds put aside, it would
# have moved eight columns more than the time since the focus came back
# allows.
previous=$paused_line
moved=0
first_step=
elapsed=0
while awk -v s="$elapsed" 'BEGIN { exit !(s < 4) }'; do
  sleep 0.25
  if ! { read_field && find_line; }; then
    show_field
    problem "no Timeline column after the focus came back"
    break
  fi
  elapsed=$(seconds_between "$resumed_at" "$(now)")
  step=$(((line - previous + 16) % 16))
  [[ -z $first_step ]] && ((step > 0)) && first_step="$step after $elapsed s"
  moved=$((moved + step))
  previous=$line
done
echo "focus back: the Timeline moved on from column $paused_line by $moved columns in $elapsed s (first step: $first_step)"
((moved > 0)) || problem "the game did not go on once it had the focus back"
awk -v n="$moved" -v s="$elapsed" 'BEGIN { exit !(n <= 2 * s + 2) }' ||
  problem "the Timeline moved $moved columns in the $elapsed s after the focus came back: more than the" \
    "two a second of 60 frames a second, so frames were made up for the time without the focus"
close_and_expect_clean_exit "$work/game" 5

finish_checks
