#!/usr/bin/env bash
# Runs every test of the browser build, one after the other:
# - the page's tests in Chromium (each tests/web/*.py but the shared cdp.py
#   and lib.py, and beat.py, a measurement that scripts/perf/web.sh runs), each with a headless Chromium and a loopback server of its
#   own, against the page's folder; each prints PASS or FAIL for each of its
#   cases;
# - the tests of the build's other programs (each tests/web/*.sh but this
#   one, such as the golden replays under node), against CMake's folder,
#   each one case, named after the script.
# Prints every case's PASS or FAIL, the whole output of a test that failed,
# then a summary; exits with 1 when any case failed. A test that broke
# without naming a failing case counts as one failure.
#
# Screenshots of the failing cases are kept in $TESSELLUX_WEB_SHOTS when it
# names a folder.
#
# Usage: run.sh PAGE_FOLDER [BUILD_FOLDER]
#   PAGE_FOLDER   the page scripts/web.sh made (build/web; a folder with the
#                 page in its web/ does too)
#   BUILD_FOLDER  scripts/web.sh's CMake folder (build/wasm); without it the
#                 .sh tests are not run, and say so
set -euo pipefail
[[ ($# -eq 1 || $# -eq 2) && -d $1 ]] || { echo "usage: run.sh PAGE_FOLDER [BUILD_FOLDER]"; exit 2; }
page=$(cd "$1" && pwd)
cmake_build=${2:-}
web_dir=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/common.bash
source "$web_dir/../../scripts/lib/common.bash"
need python3 chromium
[[ -f $page/web/tessellux.js || -f $page/tessellux.js ]] ||
  { echo "FAIL: neither $page nor its web/ holds tessellux.js (make it with scripts/web.sh)"; exit 1; }
make_work

now() { echo "$EPOCHREALTIME"; }
started=$(now)
passed=0 failed=0 failures=()

# run_test cases|whole NAME COMMAND...: runs one test, counts and prints
# its cases: those it names (cases) or itself as one (whole), by its exit
# code, with its last line.
run_test() {
  local kind=$1 name=$2 code=0 cases_passed cases_failed
  shift 2
  timeout --kill-after=10 900 "$@" >"$work/$name.log" 2>&1 || code=$?
  if [[ $kind == whole ]]; then
    cases_passed=$((code == 0)) cases_failed=$((code != 0))
    echo "$( ((code == 0)) && echo PASS || echo FAIL)  $name: $(tail -n 1 "$work/$name.log")"
    code=0
  else
    cases_passed=$(grep -c '^PASS ' "$work/$name.log" || true)
    cases_failed=$(grep -c '^FAIL ' "$work/$name.log" || true)
    sed -n 's/^\(PASS\|FAIL\) /\1  '"$name"': /p' "$work/$name.log"
  fi
  passed=$((passed + cases_passed))
  failed=$((failed + cases_failed))
  if ((code != 0 && cases_failed == 0)); then
    failed=$((failed + 1))
    echo "FAIL  $name: exit code $code"
  fi
  if ((code != 0 || cases_failed > 0)); then
    failures+=("$name")
    echo "    the whole output of $name:"
    sed 's/^/    /' "$work/$name.log"
  fi
}

for test in "$web_dir"/*.py; do
  name=$(basename "$test" .py)
  # beat.py measures the steps against the audio clock: a measurement of
  # timing, which a busy machine upsets; scripts/perf/web.sh runs it.
  [[ $name == cdp || $name == lib || $name == beat ]] && continue
  run_test cases "$name" python3 "$test" "$page"
done
for test in "$web_dir"/*.sh; do
  name=$(basename "$test" .sh)
  [[ $name == run ]] && continue
  if [[ -z $cmake_build ]]; then
    echo "not run: $name (it needs BUILD_FOLDER, scripts/web.sh's CMake folder)"
    continue
  fi
  run_test whole "$name" bash "$test" "$cmake_build"
done

((${#failures[@]} == 0)) || echo "failed in: ${failures[*]}"
echo "the browser tests took $(awk -v a="$started" -v b="$(now)" 'BEGIN { printf "%.0f", b - a }') s"
echo "web: $passed passed, $failed failed"
((failed == 0))
