# shellcheck shell=bash
# Shared by the measurement scripts: the release build, an Xvfb display of
# their own, the real game started on it and its process's CPU time and
# memory read from /proc. Named .bash: it is sourced, not run. The display,
# the window and the temporary folder are scripts/lib/'s.

set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# The build the figures are measured on: Release (optimised across files).
build=${TESSELLUX_PERF_BUILD:-$root/build/perf}
# shellcheck source=../lib/xvfb.bash
source "$root/scripts/lib/xvfb.bash"
make_work

die() { echo "$(basename "$0"): $*" >&2; exit 1; }

# Configures and builds the targets given in the release build folder.
build_targets() {
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "$(nproc)" --target "$@" >/dev/null
}

start_xvfb() {
  need xdotool
  start_xvfb_display 1024x768x24 "$work/xvfb.log" || die "could not start Xvfb"
}

# realtime_display PRIORITY: Xvfb at real-time priority (chrt -f), where the
# machine allows it. It stands in for the display, which shows a frame when
# it is due whatever else runs; at time-sharing, a busy moment of the
# machine held it off the processor and the game's present waited 2 to 13 ms
# for it to answer (the frames' drawing itself taking under 2 ms).
realtime_display() {
  if chrt -f "$1" true 2>/dev/null; then chrt -a -f -p "$1" "$xvfb_pid" >/dev/null; fi
}

# Starts the release game (Data/ beside it in the build folder) on the
# display, with SDL's silent audio driver: the music is still decoded and
# mixed in real time, as with a sound card. Extra VAR=value settings may
# follow. $game_program names another build of the game to start instead.
# Its records, settings and recordings go to the temporary folder, not into
# the player's own (nor do the player's settings change what is measured).
start_game() {
  rm -f "$work/game.log"
  env SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/player-data" "$@" "$build/${game_program:-tessellux}" \
    </dev/null >"$work/game.log" 2>&1 &
  game_pid=$!
}

# CPU time (user + system) the game's process has used, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }

# Percent of one core the game used over the next $1 seconds of wall time.
cpu_percent_over() {
  local seconds=$1 before after ticks_per_second
  ticks_per_second=$(getconf CLK_TCK)
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / hz / s }'
}

# A status field of the game's process in kB (VmRSS, VmHWM, ...).
status_kb() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }

# Median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
