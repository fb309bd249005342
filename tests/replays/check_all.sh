#!/usr/bin/env bash
# Every golden replay on one replay tool: check.sh on each key script of this
# folder, whatever happened to the ones before, with the time each took.
# Prints PASS with the count, or FAIL with the key scripts that failed, and
# exits with 1 then; also when the folder holds fewer than 5 key scripts.
# The builds for other platforms run their replay tool through it
# (tests/windows/replays.sh under Wine, tests/web/replays.sh under node);
# CTest runs the native tool's replays one by one.
#
#   check_all.sh REPLAY DATA_ROOT [WHERE]
#
#   REPLAY     the replay tool, one program (a launcher script will do)
#   DATA_ROOT  the folder holding the test data's Data/ (tests/data/game)
#   WHERE      the build, for the summary ("under Wine", "in WebAssembly")
set -uo pipefail
[[ $# -eq 2 || $# -eq 3 ]] || { echo "usage: check_all.sh REPLAY DATA_ROOT [WHERE]"; exit 2; }
replay=$1 root=$2 where=${3:+ $3}
here=$(cd "$(dirname "$0")" && pwd)

failed=() count=0
for keys in "$here"/*.keys; do
  count=$((count + 1))
  started=$EPOCHREALTIME
  bash "$here/check.sh" "$replay" "$root" "$keys"
  code=$?
  seconds=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
  if ((code == 0)); then
    echo "  ($seconds s)"
  else
    # A tool that broke off has said nothing of the replay: this line does.
    failed+=("$(basename "$keys")")
    echo "FAIL: $(basename "$keys"): exit code $code ($seconds s)"
  fi
done
((count >= 5)) || { echo "FAIL: only $count key scripts in $here"; exit 1; }
if ((${#failed[@]} > 0)); then
  echo "FAIL: ${#failed[@]} of $count golden replays failed$where: ${failed[*]}"
  exit 1
fi
echo "PASS: $count golden replays$where"
