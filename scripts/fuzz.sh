#!/usr/bin/env bash
# Builds the fuzzers (sources in fuzz/) with clang and runs each one for
# SECONDS (default 20; the readers of the player's small files, which run
# through their few lines in a few seconds, a quarter of that, at least 5):
#
#   bash scripts/fuzz.sh [SECONDS]
#
# Each starts on a fresh working corpus after running every input of its
# checked-in corpus (fuzz/corpus/NAME/) once, with a fixed seed, so that the
# same code fuzzes the same way. A crash, a sanitizer report, a leak, a
# broken invariant or an input that runs 30 seconds (a hang: the longest game
# takes well under one) fails the run; the input that did it is kept in
# build/fuzz/artifacts/ and libFuzzer's output in build/fuzz/NAME.log.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
# shellcheck source=lib/common.bash
source scripts/lib/common.bash
need clang++ cmake
seconds=${1:-20}

if ! cmake -S fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null ||
  ! cmake --build build/fuzz -j "$(nproc)"; then
  echo "fuzz: FAILED to build the fuzzers in build/fuzz (clang++, libclang-rt-14-dev); nothing was fuzzed"
  exit 1
fi
mkdir -p build/fuzz/artifacts

passed=0
failed=0
for name in keyscript records settings whole_game; do
  time=$seconds
  [[ $name == records || $name == settings ]] && time=$(( seconds / 4 > 5 ? seconds / 4 : 5 ))
  work=build/fuzz/work/$name
  log=build/fuzz/$name.log
  rm -rf "$work"
  mkdir -p "$work"
  if build/fuzz/${name}_fuzz -seed=1 -max_total_time="$time" -timeout=30 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/artifacts/$name-" "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
    passed=$((passed + 1))
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: ${name}_fuzz ran $runs inputs in $time s without a finding"
  else
    failed=$((failed + 1))
    tail -n 60 "$log"
    echo "fuzz: ${name}_fuzz FAILED (whole output in $log, input in build/fuzz/artifacts/)"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
