#!/usr/bin/env bash
# The Windows game as a player gets it: the zip unpacked into a folder whose
# name has Japanese and accented letters, Tessellux.exe started from another
# folder under Wine on Xvfb (no window manager).
# 1. With its own Data/: a window captioned "Tessellux" with a 640 x 480
#    client area shows the title picture; closing it ends the game with exit
#    code 0.
# 2. With the test pictures (tests/e2e/lib.bash) and no title picture: the
#    white fallback text on the title; Z starts a game, whose field shows
#    the Timeline and a falling piece; closing ends it with exit code 0.
#
# Usage: game.sh WINDOWS-BUILD CLOSE-WINDOW-HELPER
set -uo pipefail
build=$1
close_window=$2
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
start_wine

# The title as the picture is: every pixel within 2 levels of Data/title.png
# (Direct3D may round a colour channel differently).
shows_title_picture() {
  screenshot && [[ $(identify -format '%wx%h' "$work/shot.png") == 640x480 ]] &&
    [[ $(compare -metric AE -fuzz 1% "$work/shot.png" "$folder/Tessellux/Data/title.png" null: 2>&1) == 0 ]]
}

shows_fallback_text() {
  screenshot || return 1
  awk -v text="$(brightest 400x16+0+0)" -v below="$(brightest 640x456+0+24)" \
    -v right="$(brightest 200x24+440+0)" 'BEGIN { exit !(text > 0.9 && below == 0 && right == 0) }'
}

# The field shows the Timeline in one column and a white or blue block in
# the two bench rows or the row below them: the falling piece.
shows_play() {
  read_field && find_line || return 1
  [[ ${field[0]}${field[1]}${field[2]} == *[WB]* ]]
}

# 1. The game as unzipped.
folder="$work/ゲーム Jöker"
unzip_game "$folder"
start_windows_game "$work/first.log" "$folder/Tessellux/Tessellux.exe"
eventually --for 90 find_window || { cat "$work/first.log"; fail "no window captioned Tessellux"; }
size=$(window_size)
[[ $size == 640x480 ]] || fail "client area is $size, expected 640x480"
eventually --for 30 shows_title_picture ||
  fail "the title picture is not shown ($(compare -metric AE -fuzz 1% "$work/shot.png" "$folder/Tessellux/Data/title.png" null: 2>&1) pixels differ)"
close_and_expect_clean_exit "$work" 30

# 2. Test pictures, no title picture.
folder="$work/Ça va ゲーム"
unzip_game "$folder"
font=$folder/Tessellux/Data/TextFont.otf
mv "$font" "$work/TextFont.otf" && rm -rf "$folder/Tessellux/Data" || fail "could not replace Data/"
make_test_data "$folder/Tessellux"
rm "$folder/Tessellux/Data/title.png"
mv "$work/TextFont.otf" "$font"
start_windows_game "$work/second.log" "$folder/Tessellux/Tessellux.exe"
eventually --for 90 find_window || { cat "$work/second.log"; fail "no window captioned Tessellux"; }
eventually --for 30 shows_fallback_text ||
  fail "no white fallback text at the top left on black (text $(brightest 400x16+0+0), below $(brightest 640x456+0+24))"
press_in "$window" z
eventually --for 30 shows_play || { show_field; fail "no field with the Timeline and a falling piece after Z"; }
close_and_expect_clean_exit "$work" 30
echo PASS
