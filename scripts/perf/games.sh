#!/usr/bin/env bash
# Prints a key script for the replay tool of N whole games in a row (default
# 1): each game starts with a fresh Z on the title, lets the pieces fall
# until the bench rows overflow (1,500 to 2,400 frames), waits on the
# game-over screen until frame 3,000 of the game and goes back to the title
# with Z. 3,003 frames a game.
#
#   bash scripts/perf/games.sh N > games.keys
set -euo pipefail
games=${1:-1}
for ((game = 0; game < games; game++)); do
  printf '\n44\n*3000\n44\n'
done
