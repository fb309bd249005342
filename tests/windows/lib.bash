# shellcheck shell=bash
# Shared by the tests of the Windows build under Wine: the end-to-end
# tests' display, window and screenshot helpers (tests/e2e/lib.bash), a Wine
# prefix of the test's own, and the Windows programs started through Wine.
# Named .bash, not .sh, so that run.sh does not take it for a test.
#
# Source it after setting `build` (the Windows build folder, with
# Tessellux.exe, the tools and the zip) and, where windows are closed,
# `close_window` (the helper of tests/e2e/).

windows_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${build:?set build before sourcing lib.bash}" && pwd)
game=$build/Tessellux.exe
# shellcheck source=../e2e/lib.bash
source "$windows_dir/../e2e/lib.bash"
wine=/usr/lib/wine/wine64
package_of_wine() { [[ -x $wine ]] || fail "needs Wine ($wine), which is not installed (package wine64)"; }
package_of_wine
need unzip
zip=$build/tessellux-windows-x86_64.zip
[[ -f $zip ]] || fail "no $zip: build it with bash scripts/windows.sh $build"

# Starts the display and sets up a Wine prefix of this test's own (Wine's
# services then talk to this display). Wine's .NET and web components are
# left out: they would be downloaded. A font of "Windows' own" is put where
# the game looks for one when its carried font is missing.
start_wine() {
  start_xvfb
  export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  "$wine" wineboot -i >"$work/wineboot.log" 2>&1 || fail "could not set up a Wine prefix: $(tail -n 3 "$work/wineboot.log")"
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf "$WINEPREFIX/drive_c/windows/Fonts/msgothic.ttc" ||
    fail "no IPA Gothic to stand for Windows' own font (package fonts-ipafont-gothic)"
  at_exit end_wine
}
# Wine's server and services end before the prefix is removed.
end_wine() { /usr/lib/wine/wineserver -k 2>/dev/null; /usr/lib/wine/wineserver -w 2>/dev/null; }

# unzip_game FOLDER: the zip unpacked into FOLDER (made), as a player would.
unzip_game() { mkdir -p "$1" && unzip -q "$zip" -d "$1" || fail "could not unzip $zip into $1"; }

# start_windows_game LOG PROGRAM [ARGUMENT...]: starts the Windows PROGRAM
# under Wine from a working folder of its own elsewhere, its output in LOG,
# with SDL's silent audio driver and nothing on standard input.
start_windows_game() {
  local log=$1
  shift
  mkdir -p "$work/elsewhere"
  (cd "$work/elsewhere" && exec env SDL_AUDIODRIVER=dummy "$wine" "$@" </dev/null >"$log" 2>&1) &
  game_pid=$!
}

# Wine takes keys only into the window that has the focus (key events sent
# to a window are dropped): focus window $1, then hold key $2 for 0.3 s.
press_in() {
  xdotool windowfocus "$1" 2>/dev/null
  sleep 0.2
  xdotool keydown "$2" sleep 0.3 keyup "$2"
}
