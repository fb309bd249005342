#!/usr/bin/env bash
# CPU used by the real game at 60 frames a second in a real window (Xvfb),
# as percent of one core over 10 s of wall time: on the title, then while a
# game is played (pieces fall and land; no key is pressed after Z). Runs
# RUNS times (default 3) and prints the median of each.
#
#   bash scripts/perf/cpu.sh [RUNS]
source "$(dirname "$0")/lib.bash"
runs=${1:-3}
build_targets tessellux
start_xvfb

title=() play=()
for ((run = 0; run < runs; run++)); do
  start_game
  eventually --every 0.05 find_window || die "no window; log: $(cat "$work/game.log")"
  sleep 2  # start-up is over
  title+=("$(cpu_percent_over 10)")
  press z
  sleep 1
  play+=("$(cpu_percent_over 10)")
  stop_process "$game_pid"
  game_pid=
done
echo "cpu title: $(printf '%s\n' "${title[@]}" | median) % of one core (runs: ${title[*]})"
echo "cpu play:  $(printf '%s\n' "${play[@]}" | median) % of one core (runs: ${play[*]})"
