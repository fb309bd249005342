#!/usr/bin/env bash
# The golden replays on the Windows replay tool under Wine: for every key
# script of tests/replays/, tessellux-replay.exe's output is byte for byte
# the one kept in tests/replays/expected/ (tests/replays/check_all.sh, the
# loop the browser's replays share). The rules, the random numbers, the file
# loading and the JSON all go through the Windows build.
# (tests/replays/cli.sh is left out: its cases, a folder as the script and a
# file named nul.keys, are about Linux's files.)
#
# Usage: replays.sh BUILD_FOLDER
set -uo pipefail
build=$1
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
start_wine

launcher tessellux-replay
bash "$windows_dir/../replays/check_all.sh" "$work/programs/tessellux-replay" "$windows_dir/../data/game" \
  "under Wine"
