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
# - the game loses the focus in play: it pauses (the window shows the pause
#   panel and nothing changes), and stays paused when the focus comes back;
#   P then goes on from where it stopped, without making up for the time it
#   was put aside. (P and Q themselves: comforts.sh.)
# Without any display at all: no_display.sh.
#
# Usage: devices.sh GAME TEST-DATA-DIR CLOSE-WINDOW-HELPER
set -uo pipefail
game=$1
close_window=$3
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
showcase=$(dirname "$game")/tessellux-showcase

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
shows_game_over_in "$work/over.png" || problem "frame 300 does not show the game-over scene: no fallback text in the centre"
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

# The column the Timeline stood on just before the game was put aside (the
# field cannot be read under the pause panel).
{ read_field && find_line; } || { show_field; fail "no Timeline column before the focus is taken away"; }
paused_line=$line
xdotool windowfocus --sync "$root_window" || fail "xdotool could not give the root window the focus"
# The game takes the loss in within a frame or two and pauses.
eventually shows_pause_panel || fail "no pause panel once the focus was taken (pixel 168,240 is $(pixel 168 240))"
cp "$work/shot.png" "$work/aside.png"
sleep 4
screenshot || fail "no screenshot while the game is put aside"
changed=$(differing "$work/aside.png")
[[ $changed == 0 ]] || problem "$changed pixels changed while the game did not have the focus"

xdotool windowfocus --sync "$window" || fail "xdotool could not give the game the focus back"
sleep 1
screenshot || fail "no screenshot once the focus came back"
changed=$(differing "$work/aside.png")
[[ $changed == 0 ]] || problem "the game did not stay paused when the focus came back ($changed pixels changed)"
press p || fail "xdotool could not press P"
resumed_at=$(now)
# Follow the Timeline for four seconds, every quarter second, counting each
# column it moves on (mod 16). The game runs 60 frames a second, a column
# every 30 frames: had it made up for the five seconds put aside, it would
# have moved ten columns more than the time since P allows.
previous=$paused_line
moved=0
first_step=
elapsed=0
while awk -v s="$elapsed" 'BEGIN { exit !(s < 4) }'; do
  sleep 0.25
  if ! { read_field && find_line; }; then
    show_field
    problem "no Timeline column after P"
    break
  fi
  elapsed=$(seconds_between "$resumed_at" "$(now)")
  step=$(((line - previous + 16) % 16))
  [[ -z $first_step ]] && ((step > 0)) && first_step="$step after $elapsed s"
  moved=$((moved + step))
  previous=$line
done
echo "focus back and P: the Timeline moved on from column $paused_line by $moved columns in $elapsed s (first step: $first_step)"
((moved > 0)) || problem "the game did not go on after P"
# One column more for the moment between reading the field and the pause.
awk -v n="$moved" -v s="$elapsed" 'BEGIN { exit !(n <= 2 * s + 3) }' ||
  problem "the Timeline moved $moved columns in the $elapsed s after P: more than the" \
    "two a second of 60 frames a second, so frames were made up for the time without the focus"
close_and_expect_clean_exit "$work/game" 5

finish_checks
