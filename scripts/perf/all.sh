#!/usr/bin/env bash
# Every figure in the table of docs/performance.md but the Windows and web
# ones (windows.sh, web.sh), one after the other: about an hour, 40 minutes
# of it the five whole games of sync.sh (SYNC_SECONDS=60 shortens those to
# 6). The benchmark suite, instructions per frame, CPU on the title and in
# play, start-up time, memory, key-press latency, the Timeline against the
# music's beat with the frame pacing, and the mix's peaks and band levels
# over a recorded game.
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
bash "$here/latency.sh"
bash "$here/sync.sh"
bash "$here/mix.sh"
