#!/usr/bin/env bash
# Every performance figure of the README's table, one after the other (about
# five minutes): the benchmark suite, instructions per frame, CPU on the
# title and in play, start-up time and memory.
#
#   bash scripts/perf/all.sh
set -euo pipefail
here=$(dirname "$0")
echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
bash "$here/bench.sh"
bash "$here/instructions.sh"
bash "$here/cpu.sh"
bash "$here/startup.sh"
bash "$here/memory.sh"
