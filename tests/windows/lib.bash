# shellcheck shell=bash
# Shared by the tests of the Windows build under Wine (tests/windows/*.sh):
# the end-to-end helpers (tests/e2e/lib.bash: a temporary folder, an Xvfb
# display, the window, screenshots, the field), a Wine prefix of the test's
# own (scripts/lib/wine.bash), the Windows programs started through Wine,
# keys pressed the way Wine hears them, and the window-closing helper. Named
# .bash: it is sourced, not run (run.sh runs every tests/windows/*.sh).
#
# Source it after setting `build`, the Windows build folder (the one
# scripts/windows.sh fills: Tessellux.exe, the tools' .exe files, Data/ and
# the zip).

windows_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# A UTF-8 locale whatever the caller's: in the C locale Wine gives a window
# its Japanese caption in _NET_WM_NAME only (what window managers show), and
# "???" as the WM_NAME that xdotool searches.
export LC_ALL=C.UTF-8
# shellcheck source=../e2e/lib.bash
source "$windows_dir/../e2e/lib.bash"
# shellcheck source=../../scripts/lib/wine.bash
source "$windows_dir/../../scripts/lib/wine.bash"
need "$wine" "$wineserver" unzip
build=$(cd "${build:?set build before sourcing tests/windows/lib.bash}" && pwd) || fail "no build folder"
[[ -f $build/Tessellux.exe ]] || fail "$build holds no Tessellux.exe (make it with scripts/windows.sh $build)"

# start_wine: the test's own prefix in $work/prefix (scripts/lib/wine.bash's
# use_wine): a copy of $TESSELLUX_WINE_PREFIX where run.sh made one for all
# the tests, a new one otherwise.
start_wine() {
  use_wine "$work/prefix" "${TESSELLUX_WINE_PREFIX:-}" || fail "could not set up the Wine prefix $work/prefix"
}

# start_exe LOG [VAR=value...] EXE [ARGUMENT...]: starts the Windows program
# EXE (a path in Linux's terms) through Wine with the settings and arguments
# given, from the temporary folder rather than its own, with SDL's silent
# audio driver unless the settings say otherwise; sets game_pid (the loader
# runs as the program itself).
start_exe() {
  local log=$1 settings=()
  shift
  while [[ $1 == *=* ]]; do
    settings+=("$1")
    shift
  done
  env -C "$work" SDL_AUDIODRIVER=dummy "${settings[@]}" "$wine" "$@" </dev/null >"$log" 2>&1 &
  game_pid=$!
}

# launcher NAME: writes $work/programs/NAME, which runs the build's NAME.exe
# through Wine in this test's prefix with the arguments it is given.
launcher() {
  mkdir -p "$work/programs"
  { printf '#!/bin/bash\nWINEPREFIX=%q WINEDEBUG=-all exec %q %q "$@"\n' "$WINEPREFIX" "$wine" "$build/$1.exe" \
    >"$work/programs/$1" && chmod +x "$work/programs/$1"; } || fail "could not write a launcher for $1.exe"
}

# Holds key $1 (an X key name) down for $2 seconds (default 0.2) in the
# window `window`. Wine takes no key events sent to a window (xdotool's
# --window, lib.bash's press): only the keyboard's, which go to the window
# that has the focus, so the window is given the focus first.
press_focused() { xdotool windowfocus "$window" keydown "$1" sleep "${2:-0.2}" keyup "$1"; }

# Sets close_window to the window-closing helper (tests/e2e/CloseWindow.cpp):
# $TESSELLUX_CLOSE_WINDOW where run.sh built it once, otherwise built here.
get_close_window() {
  close_window=${TESSELLUX_CLOSE_WINDOW:-}
  [[ -n $close_window ]] && return 0
  need g++
  close_window=$work/close_window
  g++ -O1 -o "$close_window" "$e2e_dir/CloseWindow.cpp" -lX11 ||
    fail "could not build the window-closing helper (packages g++ and libx11-dev)"
}
