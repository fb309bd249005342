#!/usr/bin/env bash
# The Windows game as players get it, under Wine in a real X server (Xvfb,
# no window manager): the zip unzipped into a folder whose name has Japanese
# and accented Latin letters and a space, Tessellux.exe started from another
# working directory.
# - Its window is captioned "Tessellux", has a 640 x 480 client area and
#   shows Data/title.png exactly, pixel for pixel.
# - Nothing is heard on the title; Z starts a game: bench rows over empty
#   cells, one Timeline column, the piece in columns 8 and 9 of the bench
#   rows (the cell pictures are swapped for the solid-coloured test ones, so
#   that the cells can be read), and the music is heard (SDL's disk audio
#   driver records it).
# - Closing the window ends the game with exit code 0.
# - A second copy without Data/title.png shows the white fallback text in
#   the top-left corner on black, drawn with the carried font. It runs with
#   SDL's silent audio driver, under which Wine opens no sound device (its
#   log has none of ALSA's complaints); closing it ends it with exit code 0.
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

# 1. The title, a game started with Z, its music, the window closed.
unpack 'ゲーム Café'
make_cell_pictures "$folder/Data"
recording=$work/sound.raw
start_exe "$folder/out.log" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$recording" "$folder/Tessellux.exe"
expect_window "$folder"
eventually --for 60 shows "$folder/Data/title.png" 640x480 ||
  fail "the window does not show Data/title.png ($(differing "$folder/Data/title.png") pixels differ)"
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

# 2. Without the title picture: the fallback text.
unpack 'テスト Noël'
rm "$folder/Data/title.png"
start_exe "$folder/out.log" "$folder/Tessellux.exe"
expect_window "$folder"
eventually --for 60 shows_fallback_text ||
  fail "no white fallback text at the top left on black (text $(brightest 400x16+0+0), below $(brightest 640x456+0+24))"
close_and_expect_clean_exit "$folder"
grep -q 'ALSA' "$folder/out.log" && problem "with SDL's silent driver Wine still opened a sound device: $(head -n 2 "$folder/out.log")"

finish_checks
