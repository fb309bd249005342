#!/usr/bin/env bash
# The Windows game as players get it, under Wine in a real X server (Xvfb,
# no window manager): the zip unzipped into a folder whose name has Japanese
# and accented Latin letters and a space, Tessellux.exe started from another
# working directory.
# - Its window is captioned "Tessellux", has a 640 x 480 client area and
#   shows Data/title.png exactly, pixel for pixel, but for the records' line
#   drawn over its bottom left and the Timeline's beam over its pile.
# - Nothing is heard on the title; Z starts a game: bench rows over empty
#   cells, one Timeline column, the piece in columns 8 and 9 of the bench
#   rows (the cell pictures are swapped for the solid-coloured test ones, so
#   that the cells can be read), and the music is heard (SDL's disk audio
#   driver records it).
# - Closing the window ends the game with exit code 0, and the run's
#   recording is in recordings/ of the player's folder, %APPDATA%\tessellux\
#   in the Wine prefix.
# - A second copy without Data/title.png shows the white fallback text in
#   the top-left corner on black, drawn with the carried font. It runs with
#   SDL's silent audio driver, under which Wine opens no sound device (its
#   log has none of ALSA's complaints). On its title, S, Left and Escape
#   turn the music down to 90 and save settings.txt; Escape quits with exit
#   code 0.
# - Started again, it reads that file back: S shows the settings screen as
#   it was left, and Left and Escape save "music-volume 80" over it (the
#   store's replacement and lock on Windows). Closing the window ends it
#   with exit code 0. Neither run says anything about the player's files,
#   and no damaged or temporary file is left beside them.
# - Started a third time while another program holds settings.txt's lock
#   (HoldLock.c, with LockFileEx): the settings screen is left at once all
#   the same, and the settings are written once the lock is let go.
#
# Usage: game.sh BUILD_FOLDER
set -uo pipefail
build=$1
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
need python3
get_close_window
start_xvfb
start_wine

# unpack NAME: the zip unzipped into $work/NAME; sets `folder` to the game's
# folder in it.
unpack() {
  { mkdir -p "$work/$1" && unzip -q "$build/tessellux-windows-x86_64.zip" -d "$work/$1"; } || fail "could not unzip the zip"
  folder=$work/$1/Tessellux
  [[ -f $folder/Tessellux.exe && -f $folder/Data/title.png ]] || fail "the zip has no Tessellux/Tessellux.exe and Data/"
}

# Waits for the window of the game started from $1 and checks its caption
# (find_window's) and size; under Wine the game's start takes several seconds.
expect_window() {
  eventually --for 60 find_window || { cat "$1/out.log"; fail "no window captioned Tessellux"; }
  local size
  size=$(window_size)
  [[ $size == 640x480 ]] || fail "client area is $size, expected 640x480"
}

recorded_bytes() { stat -c %s "$recording" 2>/dev/null || echo 0; }

# The title, picture $1, with the records' line drawn over it.
records_area=$title_records_area
shows_title_with_records() { shows_title_picture "$1" && [[ $(differing_in "$1" "$records_area") != 0 ]]; }

# Without a title picture: the white fallback text at the top left, black
# elsewhere but for the records' line.
shows_fallback_with_records() {
  screenshot || return 1
  awk -v text="$(brightest 400x16+0+0)" -v below="$(brightest 640x432+0+24)" -v right="$(brightest 200x24+440+0)" \
    -v records="$(brightest "$records_area")" 'BEGIN { exit !(text > 0.9 && below == 0 && right == 0 && records > 0.5) }'
}

# The screen changes from screenshot $1 to something else, which is kept as $2.
differs_from() { screenshot && [[ $(differing "$1") != 0 ]]; }
screen_changes() {
  eventually --for 30 differs_from "$1" || fail "the screen did not change after a key"
  # A moment for the whole new screen, then kept.
  sleep 0.5
  { screenshot && cp "$work/shot.png" "$2"; } || fail "no screenshot"
}

# The player's folder that Wine gives the game: %APPDATA%\tessellux\.
player_folder() {
  local found=("$WINEPREFIX"/drive_c/users/*/AppData/Roaming/tessellux)
  ((${#found[@]} == 1)) && [[ -d ${found[0]} ]] && echo "${found[0]}"
}

# Waits for settings.txt in the player's folder to hold line $1.
expect_setting() {
  eventually --for 30 grep -qx "$1" "$folder_of_player/settings.txt" ||
    fail "settings.txt does not hold '$1': $(cat "$folder_of_player/settings.txt" 2>&1)"
}

# 1. The title, a game started with Z, its music, the window closed.
unpack 'ゲーム Café'
make_cell_pictures "$folder/Data"
recording=$work/sound.raw
start_exe "$folder/out.log" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$recording" "$folder/Tessellux.exe"
expect_window "$folder"
eventually --for 60 shows_title_with_records "$folder/Data/title.png" ||
  fail "the window does not show Data/title.png under the records' line ($(differing "$folder/Data/title.png") pixels differ)"
title_at=$(recorded_bytes)
# Some time on the title, so that its silence is worth checking.
sleep 1
game_has_exited && { cat "$folder/out.log"; fail "the game ended on the title"; }
z_at=$(recorded_bytes)
press_focused z 0.3 || fail "xdotool could not press Z"
if ! eventually --for 30 shows_new_game; then
  show_field
  fail "after Z the field does not show the new game (bench rows over empty cells, one Timeline column," \
    "the piece in columns 8 and 9 of the bench rows); the cells seen are above"
fi
echo "after Z, the piece waits in columns 8 and 9 and the Timeline stands on column $line"
# Two seconds of the game to listen to.
sleep 2
close_at=$(recorded_bytes)
close_and_expect_clean_exit "$folder"
echo "recording: title from byte $title_at, Z at byte $z_at, window closed at byte $close_at"
((z_at > title_at)) || problem "nothing was recorded during a second on the title"
why=$(python3 "$e2e_dir/probe.py" silent "$recording" 0 "$z_at") || problem "sound before Z: $why"
# The game hears Z within a few frames; the sound device's buffers follow.
python3 "$e2e_dir/probe.py" silent "$recording" "$z_at" "$close_at" >/dev/null &&
  problem "nothing was heard in the game (bytes $z_at to $close_at of the recording are silent)"
folder_of_player=$(player_folder) || fail "no tessellux folder in the prefix's AppData/Roaming: $(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/* 2>&1)"
echo "the player's folder: ${folder_of_player#"$WINEPREFIX"/}"
runs=("$folder_of_player"/recordings/run-*.keys)
if [[ ! -f ${runs[0]} ]]; then
  problem "no recording of the run in recordings/: $(ls -A "$folder_of_player" "$folder_of_player/recordings" 2>&1)"
elif [[ $(head -n 1 "${runs[0]}") != '# tessellux recording' ]] || ! grep -q '^# game 1 starts at frame ' "${runs[0]}"; then
  problem "the recording ${runs[0]##*/} has no header or no game started in it: $(head -n 5 "${runs[0]}")"
fi

# 2. Without the title picture: the fallback text.
unpack 'テスト Noël'
rm "$folder/Data/title.png"
start_exe "$folder/out.log" "$folder/Tessellux.exe"
expect_window "$folder"
# Waits for the fallback title of the copy without title.png, kept as $1.
expect_fallback_title() {
  expect_window "$folder"
  eventually --for 60 shows_fallback_with_records ||
    fail "no white fallback text at the top left on black (text $(brightest 400x16+0+0), below $(brightest 640x432+0+24))"
  cp "$work/shot.png" "$1"
}
expect_fallback_title "$work/title.png"
grep -q 'ALSA' "$folder/out.log" && problem "with SDL's silent driver Wine still opened a sound device: $(head -n 2 "$folder/out.log")"

# 3. Settings saved in the player's folder and read back by the next start.
press_focused s || fail "xdotool could not press S"
screen_changes "$work/title.png" "$work/settings.png"
press_focused Left || fail "xdotool could not press Left"
screen_changes "$work/settings.png" "$work/music-90.png"
press_focused Escape || fail "xdotool could not press Escape"
expect_setting 'music-volume 90'
mv "$folder/out.log" "$folder/first.log"
press_focused Escape || fail "xdotool could not press Escape"
eventually --for 30 game_has_exited || fail "Escape on the title did not end the game"
wait "$game_pid"
code=$?
((code == 0)) || { cat "$folder/first.log"; fail "exit code $code after Escape on the title, expected 0"; }

start_exe "$folder/out.log" "$folder/Tessellux.exe"
expect_fallback_title "$work/title.png"
press_focused s || fail "xdotool could not press S"
screen_changes "$work/title.png" "$work/settings-again.png"
[[ $(compare -metric AE "$work/settings-again.png" "$work/music-90.png" null: 2>&1) == 0 ]] ||
  problem "started again, the settings screen is not as it was left (music at 90)"
press_focused Left || fail "xdotool could not press Left"
press_focused Escape || fail "xdotool could not press Escape"
expect_setting 'music-volume 80'
close_and_expect_clean_exit "$folder"
grep -h 'tessellux:' "$folder/first.log" "$folder/out.log" && problem "the game spoke of the player's files (above)"
leftovers=$(find "$folder_of_player" -maxdepth 1 -name '*.damaged-*' -o -maxdepth 1 -name '*.tmp-*')
[[ -z $leftovers ]] || problem "files left beside the player's: $leftovers"

# 4. Another game holding settings.txt's lock (HoldLock.c takes it with
# LockFileEx, as the game does): S, Left and Escape lead back to the title
# all the same, settings.txt stays as it was while the lock is held, and
# holds "music-volume 70" once it is let go.
x86_64-w64-mingw32-gcc-posix -O2 -municode -o "$work/hold_lock.exe" "$windows_dir/HoldLock.c" ||
  fail "could not build HoldLock.c"
env -C "$work" "$wine" "$work/hold_lock.exe" settings.txt.lock release-lock </dev/null >"$work/hold.log" 2>&1 &
holder_pid=$!
eventually --for 30 grep -q held "$work/hold.log" || fail "HoldLock.exe did not take the lock: $(cat "$work/hold.log")"
start_exe "$folder/out.log" "$folder/Tessellux.exe"
expect_fallback_title "$work/title.png"
press_focused s || fail "xdotool could not press S"
screen_changes "$work/title.png" "$work/settings-locked.png"
press_focused Left || fail "xdotool could not press Left"
screen_changes "$work/settings-locked.png" "$work/music-70.png"
press_focused Escape || fail "xdotool could not press Escape"
eventually --for 30 shows_fallback_with_records ||
  fail "Escape did not lead back to the title while another program held settings.txt's lock"
grep -qx 'music-volume 80' "$folder_of_player/settings.txt" ||
  problem "settings.txt changed while another program held its lock: $(cat "$folder_of_player/settings.txt")"
touch "$folder_of_player/release-lock"
wait "$holder_pid"
expect_setting 'music-volume 70'
close_and_expect_clean_exit "$folder"
grep -h 'tessellux:' "$folder/out.log" && problem "the game spoke of the player's files (above)"

finish_checks
