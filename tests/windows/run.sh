#!/usr/bin/env bash
# Every test of the Windows build under Wine (tests/windows/*.sh), one after
# the other, each with its own display and Wine prefix; a line for each and
# a summary; exit code 1 unless all passed (docs/windows.md).
#
# Usage: run.sh WINDOWS-BUILD CLOSE-WINDOW-HELPER
#   WINDOWS-BUILD        scripts/windows.sh's build folder
#   CLOSE-WINDOW-HELPER  tessellux_close_window from the Linux build
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[[ $# -eq 2 ]] || { echo "usage: run.sh WINDOWS-BUILD CLOSE-WINDOW-HELPER" >&2; exit 2; }
build=$(cd "$1" && pwd) || exit 1
close_window=$(realpath "$2") || exit 1
results=()
failed=0
for test in "$here"/*.sh; do
  name=$(basename "$test" .sh)
  [[ $name == run ]] && continue
  printf '\n---- windows.%s\n' "$name"
  started=$SECONDS
  if bash "$test" "$build" "$close_window"; then
    results+=("passed  windows.$name  $((SECONDS - started)) s")
  else
    results+=("FAILED  windows.$name  $((SECONDS - started)) s")
    failed=$((failed + 1))
  fi
done
printf '\n---- tests under Wine\n'
printf '  %s\n' "${results[@]}"
((failed == 0)) || { echo "run.sh: $failed of ${#results[@]} tests under Wine failed"; exit 1; }
echo "run.sh: all ${#results[@]} tests under Wine passed"
