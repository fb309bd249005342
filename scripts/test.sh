#!/usr/bin/env bash
# Builds everything (installing what it needs) and runs every test, in ten
# stages: installing the packages, the plain build, its tests, the Windows
# build and its tests under Wine, the web page and its tests in Chromium
# (each once: the sanitizers reach neither), the build under AddressSanitizer
# and UndefinedBehaviorSanitizer, its tests, and a short fuzzing run
# (docs/testing.md). Every stage runs even when one before it failed; only
# the tests of a build that failed are skipped. A failing stage says so
# where it fails, a summary of all the stages ends the output (followed by
# CTest's own summary lines), and the exit code is 1 unless every stage
# passed.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
jobs=$(nproc)

names=() results=() seconds=() notes=()
note=
ctest_logs=()

# stage NAME COMMAND...: runs one stage and records whether it passed, how
# long it took and, when it failed, says so at once. Fails when it did.
stage() {
  local name=$1 started code
  shift
  printf '\n==== test.sh: %s\n' "$name"
  started=$SECONDS
  "$@"
  code=$?
  names+=("$name")
  seconds+=("$((SECONDS - started)) s")
  notes+=("$note")
  note=
  if ((code == 0)); then
    results+=(passed)
  else
    results+=(FAILED)
    echo "test.sh: stage '$name' FAILED (exit code $code); the stages after it go on"
  fi
  return "$code"
}

# skip NAME WHY: a stage that cannot run.
skip() {
  printf '\n==== test.sh: %s: skipped, %s\n' "$1" "$2"
  names+=("$1") results+=(skipped) seconds+=(-) notes+=("$2")
}

# build DIR CMAKE-OPTION...: configures and builds every target in DIR.
build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" >/dev/null || { echo "test.sh: configuring $dir failed"; return 1; }
  cmake --build "$dir" -j "$jobs" || { echo "test.sh: building in $dir failed"; return 1; }
}

# run_ctest DIR [VAR=value...]: runs the build's tests, keeping CTest's
# output in DIR/ctest.log; sets `note` to its summary and the failed tests.
run_ctest() {
  local dir=$1 code failed
  shift
  mkdir -p "$dir"
  env "$@" ctest --test-dir "$dir" --output-on-failure -j "$jobs" 2>&1 | tee "$dir/ctest.log"
  code=${PIPESTATUS[0]}
  ctest_logs+=("$dir/ctest.log")
  note=$(grep -E '^[0-9]+% tests passed' "$dir/ctest.log")
  failed=$(sed -n '/^The following tests FAILED:/,$ s/^[[:space:]]*[0-9]* - \([^ ]*\) .*/\1/p' "$dir/ctest.log" |
    tr '\n' ' ')
  [[ -n $failed ]] && note+=": ${failed% }"
  return "$code"
}

# build_and_test WHAT DIR [VAR=value...] -- CMAKE-OPTION...: the stages of
# a build and its tests, run with the settings given.
build_and_test() {
  local what=$1 dir=$2 settings=()
  shift 2
  while [[ $1 != -- ]]; do settings+=("$1"); shift; done
  shift
  if stage "$what build" build "$dir" "$@"; then
    stage "$what ctest" run_ctest "$dir" "${settings[@]}"
  else
    skip "$what ctest" "its build failed"
  fi
}

stage install bash scripts/deps.sh --tests --assets
build_and_test plain build/test -- -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The Windows game, cross-built, and its tests under Wine (docs/windows.md).
if stage "windows build" bash scripts/windows.sh build/windows; then
  stage "windows tests" bash tests/windows/run.sh build/windows
else
  skip "windows tests" "its build failed"
fi
# The web page, built for WebAssembly, and its tests in Chromium and node
# (docs/web.md).
if stage "web build" bash scripts/web.sh build/web build/wasm; then
  stage "web tests" bash tests/web/run.sh build/web build/wasm
else
  skip "web tests" "its build failed"
fi
build_and_test sanitizer build/sanitize \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  -- -DCMAKE_BUILD_TYPE=Debug -DTESSELLUX_SANITIZE=ON
# A short fuzzing run of the key-script reader, the player's files' readers
# and the whole game (clang, libFuzzer); docs/testing.md has the long run.
fuzz() {
  mkdir -p build
  bash scripts/fuzz.sh 20 | tee build/fuzz.log
  local code=${PIPESTATUS[0]}
  note=$(tail -n 1 build/fuzz.log)
  return "$code"
}
stage fuzzing fuzz

printf '\n==== test.sh: summary\n'
not_passed=()
for i in "${!names[@]}"; do
  printf '  %-8s %-16s %7s  %s\n' "${results[i]}" "${names[i]}" "${seconds[i]}" "${notes[i]}" | sed 's/ *$//'
  [[ ${results[i]} == passed ]] || not_passed+=("${names[i]} ${results[i]}")
done
if ((${#not_passed[@]} == 0)); then
  echo "test.sh: all ${#names[@]} stages passed."
else
  echo "test.sh: FAILED: $(printf '%s, ' "${not_passed[@]}" | sed 's/, $//') (${#not_passed[@]} of ${#names[@]} stages did not pass)."
fi
# CTest's own closing lines last, plain build first.
for log in "${ctest_logs[@]}"; do grep -E '^[0-9]+% tests passed|^Total Test time' "$log"; done
((${#not_passed[@]} == 0))
