#!/usr/bin/env bash
# Runs every test of the browser build (each tests/web/*.py but the shared
# cdp.py and lib.py) against a build folder, one after the other, each with
# a headless Chromium and a loopback server of its own. Each test prints
# PASS or FAIL for each of its cases; this prints them, the whole output of
# a test that failed (what a failing case found), then a summary; exits with
# 1 when any case failed. A test that broke without naming a failing case
# counts as one failure.
#
# Screenshots of the failing cases are kept in $TESSELLUX_WEB_SHOTS when it
# names a folder.
#
# Usage: run.sh BUILD_FOLDER   (the folder scripts/web.sh fills: the page in
#                               it or in its web/ folder)
set -euo pipefail
[[ $# -eq 1 && -d $1 ]] || { echo "usage: run.sh BUILD_FOLDER"; exit 2; }
build=$(cd "$1" && pwd)
web_dir=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/common.bash
source "$web_dir/../../scripts/lib/common.bash"
need python3 chromium
[[ -f $build/web/tessellux.js || -f $build/tessellux.js ]] ||
  { echo "FAIL: neither $build nor its web/ holds tessellux.js (make it with scripts/web.sh $1)"; exit 1; }
make_work

now() { echo "$EPOCHREALTIME"; }
started=$(now)
passed=0 failed=0 failures=()
for test in "$web_dir"/*.py; do
  name=$(basename "$test" .py)
  [[ $name == cdp || $name == lib ]] && continue
  code=0
  timeout --kill-after=10 600 python3 "$test" "$build" >"$work/$name.log" 2>&1 || code=$?
  cases_passed=$(grep -c '^PASS ' "$work/$name.log" || true)
  cases_failed=$(grep -c '^FAIL ' "$work/$name.log" || true)
  sed -n 's/^\(PASS\|FAIL\) /\1  '"$name"': /p' "$work/$name.log"
  passed=$((passed + cases_passed))
  failed=$((failed + cases_failed))
  # A test that ended badly without a failing case to show for it broke:
  # one failure more.
  if ((code != 0 && cases_failed == 0)); then
    failed=$((failed + 1))
    echo "FAIL  $name: exit code $code"
  fi
  if ((code != 0 || cases_failed > 0)); then
    failures+=("$name")
    echo "    the whole output of $name:"
    sed 's/^/    /' "$work/$name.log"
  fi
done

((${#failures[@]} == 0)) || echo "failed in: ${failures[*]}"
echo "the browser tests took $(awk -v a="$started" -v b="$(now)" 'BEGIN { printf "%.0f", b - a }') s"
echo "web: $passed passed, $failed failed"
((failed == 0))
