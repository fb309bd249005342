#!/usr/bin/env bash
# Runs every test of the Windows build under Wine (each tests/windows/*.sh
# but this one) against a build folder, one after the other, each in its own
# temporary folder, Xvfb display and Wine prefix. Prints PASS or FAIL and the
# time of each test (the whole output of a failing one), then a summary;
# exits with 1 when any failed.
#
# The prefixes are copies of one made once for the run: wineboot takes 6 to
# 12 s, a copy a fraction of a second (scripts/lib/wine.bash). The
# window-closing helper is built once too.
#
# Usage: run.sh BUILD_FOLDER   (the folder scripts/windows.sh fills)
set -uo pipefail
[[ $# -eq 1 && -d $1 ]] || { echo "usage: run.sh BUILD_FOLDER"; exit 2; }
build=$1
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
# What the tests call beyond lib.bash's tools.
need jq

run_started=$(now)
started=$run_started
make_wine_prefix "$work/prefix" || { cat "$work/prefix.log"; fail "wineboot could not make a prefix"; }
echo "the Wine prefix made in $(seconds_between "$started" "$(now)") s"
get_close_window
export TESSELLUX_WINE_PREFIX=$work/prefix TESSELLUX_CLOSE_WINDOW=$close_window

passed=() failed=()
for test in "$windows_dir"/*.sh; do
  name=$(basename "$test" .sh)
  [[ $name == run ]] && continue
  started=$(now)
  timeout --kill-after=10 1200 bash "$test" "$build" >"$work/$name.log" 2>&1
  code=$?
  seconds=$(seconds_between "$started" "$(now)")
  if ((code == 0)); then
    passed+=("$name")
    echo "PASS  $name  ($seconds s)"
  else
    failed+=("$name")
    echo "FAIL  $name  ($seconds s, exit code $code); its output:"
    sed 's/^/    /' "$work/$name.log"
  fi
done

((${#failed[@]} == 0)) || echo "failed: ${failed[*]}"
echo "the tests under Wine took $(seconds_between "$run_started" "$(now)") s"
echo "windows: ${#passed[@]} passed, ${#failed[@]} failed"
((${#failed[@]} == 0))
