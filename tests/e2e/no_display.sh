#!/usr/bin/env bash
# Without any display the game says so in one line on standard error and
# exits with a non-zero code instead of hanging or crashing.
set -uo pipefail
game=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS=detect_leaks=0 timeout 20 "$game" 2>"$err" </dev/null
code=$?
lines=$(grep -c . "$err")
echo "exit code $code; standard error:"; cat "$err"
[[ $code -ne 0 && $code -ne 124 ]] || { echo "FAIL: expected a non-zero exit, got $code"; exit 1; }
[[ $lines -eq 1 ]] || { echo "FAIL: expected one line on standard error, got $lines"; exit 1; }
echo PASS
