#!/usr/bin/env bash
# A game played in the real program under a real X server (Xvfb), with test
# pictures in solid colours and test tones, the sound recorded to a file by
# SDL's disk audio driver:
# - until Z is pressed, nothing is heard, neither while the game starts up
#   nor on the title;
# - Z starts a game: the field shows empty cells, the bench rows, one
#   Timeline column and the first piece in columns 8 and 9 of the bench rows;
# - Left moves the piece to columns 7 and 8; Down drops it to the bottom rows
#   at once, where a normal fall would take seconds;
# - the Timeline moves about two columns a second;
# - the music plays from the start of the game without a gap, looped (the
#   test tune is 1.5 s long);
# - closing the window during the game ends it with exit code 0.
#
# Usage: play.sh GAME TEST-DATA-DIR CLOSE-WINDOW-HELPER
set -uo pipefail
game=$1
close_window=$3
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"

folder=$work/game
recording=$folder/sound.raw
# The disk driver's recording: 16-bit stereo at 44100 Hz.
bytes_per_second=176400

recorded_bytes() { stat -c %s "$recording" 2>/dev/null || echo 0; }

is_block() { [[ $1 == [WBSQ] ]]; }

# The field's only blocks are a 2 x 2 in columns $1 and $1 + 1, in any two
# neighbouring rows: the piece before it lands.
piece_in_columns() {
  read_field || return 1
  local row column top=-1 count=0
  for ((row = 0; row < 12; row++)); do
    for ((column = 0; column < 16; column++)); do
      is_block "${field[row]:column:1}" || continue
      ((column == $1 || column == $1 + 1)) || return 1
      ((top < 0)) && top=$row
      ((row == top || row == top + 1)) || return 1
      count=$((count + 1))
    done
  done
  ((count == 4))
}

# Blocks fill columns $1 and $1 + 1 of the two bottom rows, and no other
# block stands below the bench rows (the next piece waits in them).
landed_at_bottom_in_columns() {
  read_field || return 1
  local row column inside
  for ((row = 2; row < 12; row++)); do
    for ((column = 0; column < 16; column++)); do
      inside=0
      ((row >= 10 && (column == $1 || column == $1 + 1))) && inside=1
      if ((inside)); then
        is_block "${field[row]:column:1}" || return 1
      else
        is_block "${field[row]:column:1}" && return 1
      fi
    done
  done
  return 0
}

start_xvfb
make_test_data "$folder"
start_game "$folder" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$recording"
eventually find_window || { cat "$folder/out.log"; fail "no window captioned Tessellux"; }
eventually shows_title || fail "the title picture is not shown (centre pixel $(pixel 320 240))"
title_at=$(recorded_bytes)
# Some time on the title, so that its silence is worth checking.
sleep 1
kill -0 "$game_pid" 2>/dev/null || { cat "$folder/out.log"; fail "the game ended on the title"; }

# 1. Z starts a game.
z_at=$(recorded_bytes)
press z || fail "xdotool could not press Z"
if ! eventually shows_new_game; then
  show_field
  fail "after Z the field does not show the new game (bench rows over empty cells, one Timeline column," \
    "the piece in columns 8 and 9 of the bench rows); the cells seen are above"
fi
echo "after Z, the piece waits in columns 8 and 9 and the Timeline stands on column $line"

# 2. Left moves the piece one column; Down drops it.
press Left || fail "xdotool could not press Left"
if ! eventually piece_in_columns 7; then
  show_field
  fail "after Left the piece does not stand in columns 7 and 8; the cells seen are above"
fi
# Down only needs to be seen once; held a while, a busy machine cannot miss it.
press Down 0.3 || fail "xdotool could not press Down"
down_at=$(now)
# A fast drop takes about a third of a second; a normal fall from the bench
# rows to the bottom would take more than four seconds from here.
if ! before_deadline 2.5 "$down_at" landed_at_bottom_in_columns 7; then
  show_field
  fail "2.5 s after Down the piece has not reached the two bottom rows in columns 7 and 8; the cells seen are above"
fi
echo "after Down the piece reached the bottom rows in $(seconds_between "$down_at" "$(now)") s or less"

# 3. The Timeline: one column every 30 frames, about two a second. The line
# is followed every quarter second so that its wrap from the last column
# back to 0 is counted as one column.
if ! { read_field && find_line; }; then
  show_field
  fail "no single Timeline column to follow; the cells seen are above"
fi
line_from=$(now)
columns_moved=0
elapsed=0
while awk -v s="$elapsed" 'BEGIN { exit !(s < 4) }'; do
  previous=$line
  sleep 0.25
  if ! { read_field && find_line; }; then
    show_field
    problem "the Timeline column could not be found while following it; the cells seen are above"
    break
  fi
  elapsed=$(seconds_between "$line_from" "$(now)")
  columns_moved=$((columns_moved + (line - previous + 16) % 16))
done
echo "the Timeline moved $columns_moved columns in $elapsed s"
awk -v n="$columns_moved" -v s="$elapsed" 'BEGIN { exit !(s >= 4 && n >= s && n <= 3 * s) }' ||
  problem "the Timeline moved $columns_moved columns in $elapsed s, expected about two a second (one to three)"

# 4. Closing the window during the game.
close_at=$(recorded_bytes)
close_and_expect_clean_exit "$folder" 5
echo "recording: title from byte $title_at, Z at byte $z_at, window closed at byte $close_at"

# 5. What was heard: nothing before Z, the music without a gap after it.
# Whatever the sound device had recorded before Z was pressed was mixed
# before the game could know of the press, and whatever it had recorded
# before the close request was mixed during the game.
((z_at - title_at >= bytes_per_second / 2)) ||
  problem "the sound recording grew by only $((z_at - title_at)) bytes during a second on the title"
if ! why=$(python3 "$e2e_dir/probe.py" silent "$recording" 0 "$title_at"); then
  problem "sound was played while the game started up, before the title was shown: $why"
fi
if ! why=$(python3 "$e2e_dir/probe.py" silent "$recording" "$title_at" "$z_at"); then
  problem "sound was played on the title: $why"
fi
# The game hears Z within a few frames and the music reaches the recording
# with the sound device's next buffers; half a second covers both. Three
# seconds of game cover two rounds of the 1.5 s test tune.
music_from=$((z_at + bytes_per_second / 2))
if ((close_at - music_from < 3 * bytes_per_second)); then
  problem "only $(awk -v b=$((close_at - music_from)) -v r=$bytes_per_second 'BEGIN { printf "%.2f", b / r }') s" \
    "recorded during the game, expected at least 3 s"
elif ! why=$(python3 "$e2e_dir/probe.py" sounding "$recording" "$music_from" "$close_at"); then
  problem "the music does not play throughout the game: $why"
fi

finish_checks
