#!/usr/bin/env bash
# The game carries none of the tools' control of its SDL backend: the control
# library (src/platform/sdl/control/) is linked only into the tools and tests
# that ask for it. Fails when any of its functions or state is in GAME.
#
# Usage: game_symbols.sh GAME
set -uo pipefail
game=$1
symbols=$(nm -C "$game") || { echo "FAIL: cannot read the symbols of $game"; exit 1; }
[[ -n $symbols ]] || { echo "FAIL: $game has no symbols to check"; exit 1; }
# Something every build of the game holds, so that a stripped or empty
# listing cannot pass unseen.
grep -q 'platform::initKit' <<<"$symbols" || { echo "FAIL: no platform::initKit in $game"; exit 1; }
found=$(grep -E 'platform::sdl::(ScriptedRun|scriptedRun|useKeySource|fixRandomSeed|setFramePacing|captureNextFlip|capturePending|lastCaptureError|reportFirstFrame|noteFramePresented|saveRendererPng)' <<<"$symbols")
if [[ -n $found ]]; then
  echo "FAIL: the game links the SDL control library:"
  echo "$found"
  exit 1
fi
echo PASS
