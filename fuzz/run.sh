#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each one for SECONDS (default 20):
#
#   bash fuzz/run.sh [SECONDS]
#
# Each starts on a fresh working corpus after running every input of its
# checked-in corpus (fuzz/corpus/NAME/) once, with a fixed seed, so that the
# same code fuzzes the same way. A crash, a sanitizer report, a leak, a
# broken invariant or an input that runs 30 seconds (a hang: the longest game
# takes well under one) fails the run; the input that did it is kept in
# build/fuzz/artifacts/ and libFuzzer's output in build/fuzz/NAME.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}

cmake -S fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j "$(nproc)"
mkdir -p build/fuzz/artifacts

passed=0
failed=0
for name in keyscript whole_game; do
  work=build/fuzz/work/$name
  log=build/fuzz/$name.log
  rm -rf "$work"
  mkdir -p "$work"
  if build/fuzz/${name}_fuzz -seed=1 -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/artifacts/$name-" "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
    passed=$((passed + 1))
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: ${name}_fuzz ran $runs inputs in $seconds s without a finding"
  else
    failed=$((failed + 1))
    tail -n 60 "$log"
    echo "fuzz: ${name}_fuzz FAILED (whole output in $log, input in build/fuzz/artifacts/)"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
