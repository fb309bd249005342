#!/usr/bin/env bash
# The installed game: `cmake --install` of the build folder into a temporary
# prefix puts the program, its Data/, the menu entry, the icons and the
# AppStream metainfo where a desktop looks for them. Started from another
# folder, the installed game finds its Data/ and shows the title; resized,
# its window shows the title scaled, aspect kept: twice as large, crisp, when
# the window allows it, otherwise as large as fits between black bars.
#
# Usage: install.sh GAME TEST-DATA-DIR CLOSE-WINDOW-HELPER
set -uo pipefail
game=$1
close_window=$3
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"

prefix=$work/prefix
share=$prefix/share
cmake --install "$(dirname "$game")" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; }

# 1. The files.
[[ -x $prefix/bin/tessellux ]] || fail "no program in bin/"
[[ -f $share/tessellux/Data/title.png && -f $share/tessellux/Data/icon.png ]] || fail "no Data/ in share/tessellux/"
[[ -f $share/applications/org.tessellux.Tessellux.desktop ]] || fail "no menu entry"
grep -qx 'Exec=tessellux' "$share/applications/org.tessellux.Tessellux.desktop" || fail "the menu entry does not start tessellux"
grep -qx 'Icon=tessellux' "$share/applications/org.tessellux.Tessellux.desktop" || fail "the menu entry names no icon"
[[ -f $share/metainfo/org.tessellux.Tessellux.metainfo.xml ]] || fail "no AppStream metainfo"
for size in 16 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/tessellux.png
  [[ $(identify -format '%wx%h' "$icon" 2>/dev/null) == "${size}x${size}" ]] || fail "no ${size}x${size} icon at $icon"
done
if [[ -n $(find "$prefix" -name 'tessellux-*' -o -name '*test*') ]]; then
  fail "installed more than the game: $(find "$prefix" -name 'tessellux-*' -o -name '*test*')"
fi

# 2. The installed game, started from elsewhere.
title=$share/tessellux/Data/title.png
# A screen large enough for a window at twice the game's size (screenshots
# show only what is on the screen).
start_xvfb 1600x1200
mkdir -p "$work/elsewhere"
use_classic_screens
(cd "$work/elsewhere" && exec env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME="$player_data" \
  "$prefix/bin/tessellux" \
  </dev/null >"$work/out.log" 2>&1) &
game_pid=$!
eventually find_window || { cat "$work/out.log"; fail "no window captioned Tessellux"; }

# The title (which has no pure black) fills rectangle $1 and nothing else is lit.
fills_only() {
  screenshot && [[ $(identify -format '%wx%h' "$work/shot.png") == "$2" ]] &&
    awk -v inside="$(darkest "$1")" -v left="$(brightest "$3")" -v right="$(brightest "$4")" \
      'BEGIN { exit !(inside > 0 && left == 0 && right == 0) }'
}

eventually shows "$title" 640x480 || fail "the installed game does not show its title ($(differing "$title") pixels differ)"

convert "$title" -scale 200% "$work/twice.png" || fail "convert failed"
xdotool windowmove "$window" 0 0 || fail "could not move the window"
xdotool windowsize "$window" 1280 960 || fail "could not resize the window"
eventually shows "$work/twice.png" 1280x960 ||
  fail "a 1280 x 960 window does not show the title at twice its size ($(differing "$work/twice.png") pixels differ)"

# 1000 x 600: twice does not fit and once would waste too much; 800 x 600 fits.
xdotool windowsize "$window" 1000 600 || fail "could not resize the window"
eventually fills_only 800x600+100+0 1000x600 100x600+0+0 100x600+900+0 ||
  fail "a 1000 x 600 window does not show the title in 800 x 600 between black bars"

close_and_expect_clean_exit "$work/elsewhere"
echo PASS
