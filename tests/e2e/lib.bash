# shellcheck shell=bash
# Shared by the end-to-end scripts: an Xvfb display of their own, the game
# started from a temporary folder, its window, screenshots and a clean exit.
# Named .bash, not .sh, so that CTest does not take it for a test script.
# What the scripts outside the tests share too (need, eventually, the
# display, the window, screenshots) is in scripts/lib/.
#
# Source it after setting `game` (the tessellux binary) and, where windows
# are closed, `close_window` (the helper). It sets `work`, a temporary folder
# removed on exit together with the display and the game.

e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../scripts/lib/xvfb.bash
source "$e2e_dir/../../scripts/lib/xvfb.bash"
need xdotool xwininfo import convert identify compare python3
make_work

fail() { echo "FAIL: $*"; exit 1; }

# Failures after which the test can still go on: each is printed at once
# and counted; finish_checks ends the test with them.
problems=()
problem() {
  echo "FAIL: $*"
  problems+=("$*")
}
finish_checks() {
  if ((${#problems[@]} > 0)); then
    echo "FAIL: ${#problems[@]} problem(s), see above"
    exit 1
  fi
  echo PASS
}

# Seconds since the epoch, with microseconds.
now() { echo "$EPOCHREALTIME"; }

# Prints the seconds from $1 to $2 (two `now` readings).
seconds_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }

# Retries a check until it succeeds or $1 seconds have passed since the
# reading $2 of `now`; the check runs at least once.
before_deadline() {
  local seconds=$1 since=$2
  shift 2
  while true; do
    "$@" && return 0
    awk -v a="$since" -v b="$(now)" -v s="$seconds" 'BEGIN { exit !(b - a > s) }' && return 1
    sleep 0.05
  done
}

# Starts a display of our own, 1024 x 768 unless size $1 (WxH) is given, in
# 24-bit colour unless depth $2 is given.
start_xvfb() {
  start_xvfb_display "${1:-1024x768}x${2:-24}" "$work/xvfb.log" || fail "could not start Xvfb ($(cat "$work/xvfb.log"))"
}

# The game keeps its records, settings and recordings in the player's folder
# under $XDG_DATA_HOME: every game a test starts gets this one, inside the
# test's work folder, and never touches the real player's.
player_data=$work/player-data
# shellcheck disable=SC2034 # the scripts read it
player_folder=$player_data/tessellux

# Sets the player's "classic" setting: the title shows its picture alone,
# without the records' line, as the tests that compare it whole expect.
use_classic_screens() {
  mkdir -p "$player_folder" || fail "could not make the player's folder"
  printf 'tessellux settings 1\nclassic on\n' >"$player_folder/settings.txt" || fail "could not write the player's settings"
}

# Starts the game copied into folder $1 (it finds Data/ beside itself), with
# the sound off unless settings VAR=value given after the folder say otherwise.
start_game() {
  local folder=$1
  shift
  cp "${game:?set game before sourcing lib.bash}" "$folder/tessellux"
  env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME="$player_data" "$@" "$folder/tessellux" \
    </dev/null >"$folder/out.log" 2>&1 &
  game_pid=$!
}

# Prints the colour of pixel ($1, $2) of the screenshot as srgb(r,g,b).
pixel() { convert "$work/shot.png" -format "%[pixel:p{$1,$2}]" info:; }

# The darkest and brightest value (0..1) in the screenshot's rectangle $1 (WxH+X+Y).
darkest() { convert "$work/shot.png" -crop "$1" +repage -colorspace Gray -format '%[fx:minima]' info:; }
brightest() { convert "$work/shot.png" -crop "$1" +repage -colorspace Gray -format '%[fx:maxima]' info:; }

# The window's client area as WxH.
window_size() { xwininfo -id "$window" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }'; }

game_has_exited() { ! kill -0 "$game_pid" 2>/dev/null; }

# Closes the window as a window manager would and expects exit code 0 within
# $2 seconds (default 15); $1 is the game's folder, whose log is shown on failure.
close_and_expect_clean_exit() {
  local since
  since=$(now)
  "${close_window:?set close_window before sourcing lib.bash}" "$window" || fail "could not send the close request"
  before_deadline "${2:-15}" "$since" game_has_exited ||
    fail "the game did not exit within ${2:-15} s after its window was closed"
  wait "$game_pid"
  local code=$?
  game_pid=
  [[ $code -eq 0 ]] || { cat "$1/out.log"; fail "exit code $code after closing the window, expected 0"; }
}

# Reads the field's cells from the window into `field`: 12 strings of 16
# characters (see probe.py: . empty, - bench, W B white and blue blocks,
# S Q marked blocks, | Timeline, ? anything else).
read_field() {
  mapfile -t field < <(timeout 20 import -window "$window" -depth 8 ppm:- 2>/dev/null |
    python3 "$e2e_dir/probe.py" cells "${cell_colours[@]}")
  [[ ${#field[@]} -eq 12 ]]
}

show_field() { printf '    %s\n' "${field[@]}"; }

# Sets `line` to the one column that shows the Timeline; fails when no
# column or more than one does.
find_line() {
  local row column columns=()
  for ((column = 0; column < 16; column++)); do
    for ((row = 0; row < 12; row++)); do
      if [[ ${field[row]:column:1} == '|' ]]; then
        columns+=("$column")
        break
      fi
    done
  done
  # shellcheck disable=SC2034 # the scripts read it
  [[ ${#columns[@]} -eq 1 ]] && line=${columns[0]}
}

# The first frames of a game: bench rows over empty cells, crossed by the
# Timeline, and the piece, white and blue blocks only, in columns 8 and 9 of
# the bench rows.
shows_new_game() {
  read_field && find_line || return 1
  local row column seen expected
  for ((row = 0; row < 12; row++)); do
    for ((column = 0; column < 16; column++)); do
      seen=${field[row]:column:1}
      if ((row < 2 && (column == 8 || column == 9))); then
        [[ $seen == [WB] ]] || return 1
        continue
      fi
      if ((column == line)); then
        expected='|'
      elif ((row < 2)); then
        expected=-
      else
        expected=.
      fi
      [[ $seen == "$expected" ]] || return 1
    done
  done
}

# The window shows the white fallback text in its top-left corner on black
# and nothing else: what a missing title picture shows.
shows_fallback_text() {
  screenshot || return 1
  awk -v text="$(brightest 400x16+0+0)" -v below="$(brightest 640x456+0+24)" \
    -v right="$(brightest 200x24+440+0)" 'BEGIN { exit !(text > 0.9 && below == 0 && right == 0) }'
}

# A game is in play: bench rows at the top, one Timeline column.
shows_play() { read_field && find_line && [[ ${field[0]:0:1} == [-\|] && ${field[1]:15:1} == [-\|WB] ]]; }

# The Timeline stands on another column than $1.
line_moved_from() { read_field && find_line && ((line != $1)); }

# Picture $1 shows the game-over scene: the test data has no game-over
# picture, so its white fallback text stands in the centre, where nothing
# else is pure white.
shows_game_over_in() {
  local white
  white=$(convert "$1" -crop 320x16+320+240 +repage -fill black +opaque white -format '%[fx:mean*w*h]' info:)
  ((${white%.*} >= 40))
}

# The window shows the pause panel: its edge is the Timeline's picture,
# drawn as it is over the dimmed screen, where a field cell is in play. Its
# left and right edges both: the Timeline itself, crossing the field in play,
# can be at either but never at both.
shows_pause_panel() {
  screenshot && [[ $(pixel 168 240) == "srgb(${cell_colours[6]})" && $(pixel 471 240) == "srgb(${cell_colours[6]})" ]]
}

# The window shows the test title picture (make_test_data).
shows_title() { screenshot && [[ $(pixel 320 240) == "srgb($title_colour)" ]]; }

# Colours of the test pictures of the field's cells, in CellKind order
# (Empty, Bench, White, Blue, SquareWhite, SquareBlue, TimelineMark). None is
# black, which the game never draws.
cell_colours=("30,120,60" "200,150,40" "240,240,240" "40,60,220" "250,170,210" "130,40,170" "230,40,40")
title_colour=90,90,20
background_colour=0,150,150

# Writes a Data/ folder into $1: the seven 25 x 25 cell pictures in solid
# colours, the title and background pictures, the field's shade and the
# sounds (a 1.5 s 440 Hz tone as the music, short tones for the effects).
# The status panel's pictures are left out; the panel then shows its
# fallback text.
make_test_data() {
  local data=$1/Data
  need oggenc
  make_cell_pictures "$data"
  convert -size 640x480 "xc:rgb($title_colour)" "$data/title.png" || fail "convert failed"
  # Larger than the window (the game draws it from the top-left corner
  # unscaled): decoding it makes start-up take long enough that anything the
  # sound device plays before the title cannot slip through unseen.
  convert -size 2560x1920 "xc:rgb($background_colour)" "$data/gameBackGraph.jpg" || fail "convert failed"
  convert -size 8x8 'xc:rgb(40,40,40)' "$data/black.bmp" || fail "convert failed"
  python3 "$e2e_dir/probe.py" tone "$data/music.wav" 1.5 440 || fail "could not write a test sound"
  python3 "$e2e_dir/probe.py" tone "$data/land.wav" 0.2 880 || fail "could not write a test sound"
  python3 "$e2e_dir/probe.py" tone "$data/vanish.wav" 0.2 660 || fail "could not write a test sound"
  python3 "$e2e_dir/probe.py" tone "$data/square.wav" 0.2 550 || fail "could not write a test sound"
  oggenc -Q -o "$data/mainBGM.ogg" "$data/music.wav" || fail "oggenc failed"
  if command -v lame >/dev/null; then
    lame --quiet "$data/square.wav" "$data/square.mp3" || fail "lame failed"
  fi
  rm -f "$data/music.wav" "$data/square.wav"
}

# Writes the seven cell pictures of make_test_data into folder $1 (made if
# need be), over any there.
make_cell_pictures() {
  local cell_files=(blockfield.png bench.png shiroblock3.png aoblock4.png squareWhite.bmp squareBlue.bmp timeline.bmp)
  local i
  mkdir -p "$1"
  for i in "${!cell_files[@]}"; do
    convert -size 25x25 "xc:rgb(${cell_colours[i]})" "$1/${cell_files[i]}" || fail "convert failed"
  done
}
