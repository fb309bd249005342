#!/usr/bin/env bash
# Key press to changed pixels on the real program: the measurement build
# (tools/measure/, keyboard, SDL's silent audio driver) in a window on Xvfb;
# keyprobe.cpp presses Left and Right in turn through XTEST at random moments
# and reads the play field's pixels (XShm) until the falling piece stands a
# column further; a press that cannot move the piece (a wall, a new piece) is
# a miss, not counted. PRESSES presses (default 200), in games of
# 10 presses each (a new program each time, before the pieces pile up), then
# p50 and p99, the cost of one read and the load average. Installs Debian's
# libx11-dev, libxext-dev and libxtst-dev when missing.
#
#   bash scripts/perf/latency.sh [PRESSES]
source "$(dirname "$0")/lib.bash"
here=$(cd "$(dirname "$0")" && pwd)
presses=${1:-200}
for package in libx11-dev libxext-dev libxtst-dev; do
  dpkg -s "$package" >/dev/null 2>&1 || apt-get install -y "$package" >/dev/null || die "needs $package"
done
need g++
g++ -O2 -std=c++20 -Wall -Wextra -Werror "$here/keyprobe.cpp" -o "$work/keyprobe" -lX11 -lXext -lXtst
build_targets tessellux-measure
game_program=tessellux-measure
start_xvfb
realtime_display 15
rt_game=()
if chrt -f 10 true 2>/dev/null; then rt_game=(chrt -f 10); fi

: >"$work/latencies"
got=0
# A game whose window never got the keys counts nothing: three times the
# games needed at most.
for ((games = 0; got < presses && games < presses * 3 / 10; games++)); do
  start_game "${rt_game[@]}"
  eventually find_window || die "no window; log: $(cat "$work/game.log")"
  xdotool windowfocus --sync "$window"
  sleep 1
  press Return  # held for a few frames: the title reads the held keys once a frame
  sleep 1
  # The field: 16 x 12 cells of 23 pixels from (20, 110).
  "$work/keyprobe" "$window" 20 110 388 386 "$((presses - got < 10 ? presses - got : 10))" >"$work/batch" || true
  grep -v ' ' "$work/batch" >>"$work/latencies" || true
  sed -n 's/^read //p' "$work/batch" >>"$work/reads"
  sed -n 's/^misses //p' "$work/batch" >>"$work/misses"
  stop_process "$game_pid"
  game_pid=
  got=$(wc -l <"$work/latencies")
done
load=$(cut -d' ' -f1-3 /proc/loadavg)
misses=$(awk '{ s += $1 } END { print s + 0 }' "$work/misses")
sort -g "$work/latencies" | awk -v load="$load" -v misses="$misses" -v games="$games" \
  -v read="$(awk '{ s += $1 } END { printf "%.2f", s / NR }' "$work/reads")" '
  { v[NR] = $1 }
  END {
    p50 = v[int(0.5 * (NR - 1) + 1.5)]; p99 = v[int(0.99 * (NR - 1) + 1.5)]
    printf "latency: %d presses in %d games (%d misses), key to changed pixels p50 %.1f ms, p99 %.1f ms, worst %.1f ms; one read %s ms; load %s\n", NR, games, misses, p50, p99, v[NR], read, load
  }'
