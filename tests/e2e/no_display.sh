#!/usr/bin/env bash
# Without any display the game says so in one line on standard error and
# exits with a non-zero code instead of hanging, crashing or running unseen
# in memory (SDL would otherwise fall back to its offscreen driver).
set -uo pipefail
game=$1
err=$(mktemp)
# The game makes its player's folder before it looks for a display: here,
# not in the real player's.
player_data=$(mktemp -d)
trap 'rm -f "$err"; rm -rf "$player_data"' EXIT

# Runs the game with the display variables removed and extra settings $@.
expect_one_line_failure() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME="$player_data" timeout 20 "$game" 2>"$err" </dev/null
  local code=$?
  local lines
  lines=$(grep -c . "$err")
  echo "settings: ${*:-none}; exit code $code; standard error:"; cat "$err"
  [[ $code -ne 0 && $code -ne 124 ]] || { echo "FAIL: expected a non-zero exit, got $code"; exit 1; }
  [[ $lines -eq 1 ]] || { echo "FAIL: expected one line on standard error, got $lines"; exit 1; }
}

expect_one_line_failure
expect_one_line_failure SDL_VIDEODRIVER=x11
expect_one_line_failure DISPLAY=:239
echo PASS
