#!/usr/bin/env bash
# The benchmark suite (Google Benchmark, bench/), built in Release:
# - WholeGame: a whole headless game of 50 sweeps (about 24,000 frames of
#   update and draw, recording off, the computer player steering);
# - PlayFrame: one play frame of the real game through the SDL backend with
#   its software renderer, off screen (update, draw, present; full pile).
# Each runs REPS times (default 5); the median is reported. CPU time is the
# figure to read on a shared machine; wall time includes waiting for a core.
#
#   bash scripts/perf/bench.sh [REPS]
source "$(dirname "$0")/lib.bash"
reps=${1:-5}
build_targets tessellux_bench tessellux_bench_sdl
flags=(--benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true)
"$build/tessellux_bench" "${flags[@]}"
"$build/tessellux_bench_sdl" "${flags[@]}"
