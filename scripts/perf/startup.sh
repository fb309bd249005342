#!/usr/bin/env bash
# Start-up time of the real game in a real window (Xvfb): from just before
# the process is started to its first presented frame (the title), as
# tessellux-startup (the game with the start-up report) reports it. Runs RUNS
# times (default 5) and prints the median.
#
#   bash scripts/perf/startup.sh [RUNS]
source "$(dirname "$0")/lib.bash"
runs=${1:-5}
build_targets tessellux-startup
game_program=tessellux-startup
start_xvfb

times=()
for ((run = 0; run < runs; run++)); do
  started=$EPOCHREALTIME
  start_game
  eventually --every 0.05 grep -qs "first frame presented" "$work/game.log" || die "no first frame; log: $(cat "$work/game.log")"
  shown=$(sed -n 's/.*first frame presented at //p' "$work/game.log")
  times+=("$(awk -v a="$started" -v b="$shown" 'BEGIN { printf "%.0f", 1000 * (b - a) }')")
  stop_process "$game_pid"
  game_pid=
done
echo "startup: $(printf '%s\n' "${times[@]}" | median) ms to the first frame (runs: ${times[*]} ms)"
