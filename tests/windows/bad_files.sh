#!/usr/bin/env bash
# The bad-file cases of tests/e2e/bad_files.sh, met by the Windows game's
# own loaders (SDL_image's stb_image, SDL_mixer's stb_vorbis and dr_mp3,
# not Linux's libpng, libjpeg, libvorbis and mpg123): the same script runs
# the Windows showcase and replay tool under Wine, with the same
# expectations. docs/windows.md lists where the Windows game differs.
#
# Usage: bad_files.sh WINDOWS-BUILD CLOSE-WINDOW-HELPER
set -uo pipefail
build=$(cd "$1" && pwd)
close_window=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/common.bash
source "$here/../../scripts/lib/common.bash"
make_work
wine=/usr/lib/wine/wine64
[[ -x $wine ]] || { echo "FAIL: needs Wine ($wine), which is not installed (package wine64)"; exit 1; }
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# SDL's software renderer: the loaders are what is tested here, and Wine's
# Direct3D, drawn by software OpenGL on a machine without a graphics card,
# would take most of an hour over the cleared game's 20,000 frames (the
# game under Direct3D is windows.game's).
export SDL_RENDER_DRIVER=software
end_wine() { /usr/lib/wine/wineserver -k 2>/dev/null; /usr/lib/wine/wineserver -w 2>/dev/null; }
at_exit end_wine

# The prefix, with a font of "Windows' own" for the game without its own;
# its services end here, to start again on the display bad_files.sh makes.
"$wine" wineboot -i >"$work/wineboot.log" 2>&1 || { echo "FAIL: could not set up a Wine prefix"; exit 1; }
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf "$WINEPREFIX/drive_c/windows/Fonts/msgothic.ttc" || exit 1
end_wine

# The programs as bad_files.sh expects them, Data/ beside them.
mkdir -p "$work/programs"
cp -r "$build/Data" "$work/programs/Data"
for program in tessellux-showcase tessellux-replay; do
  printf '#!/bin/sh\nexec %s %s "$@"\n' "$wine" "$build/$program.exe" >"$work/programs/$program"
  chmod +x "$work/programs/$program"
done
printf '#!/bin/sh\nexec %s %s "$@"\n' "$wine" "$build/Tessellux.exe" >"$work/programs/tessellux"
chmod +x "$work/programs/tessellux"
bash "$here/../e2e/bad_files.sh" "$work/programs/tessellux" "$here/../data" "$close_window"
