#!/usr/bin/env bash
# The golden replays on the Windows replay tool under Wine: for every key
# script of tests/replays/, tessellux-replay.exe's output is byte for byte
# the one kept in tests/replays/expected/ (tests/replays/check.sh: the
# sampled lines and the whole output's digest). The rules, the random
# numbers, the file loading and the JSON all go through the Windows build.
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
replay=$work/programs/tessellux-replay
replays=$windows_dir/../replays
failed=()
count=0
for keys in "$replays"/*.keys; do
  count=$((count + 1))
  started=$(now)
  if bash "$replays/check.sh" "$replay" "$windows_dir/../data/game" "$keys"; then
    echo "  ($(seconds_between "$started" "$(now)") s)"
  else
    failed+=("$(basename "$keys")")
  fi
done
((count >= 5)) || fail "only $count key scripts in $replays"
((${#failed[@]} == 0)) || fail "${#failed[@]} of $count golden replays differ under Windows: ${failed[*]}"
echo PASS
