#!/usr/bin/env bash
# CPU and memory of the Windows game under Wine (a reference figure: Wine
# translates every call, a real Windows does not), measured like the Linux
# game's (cpu.sh, memory.sh): percent of one core over 10 s of wall time on
# the title, then while a game is played (no key after Z), counting the
# game's process and Wine's own (its server and services) together and apart; and the game's peak
# resident size over the same run. Runs RUNS times (default 3), prints the
# medians.
#
#   bash scripts/perf/windows.sh [RUNS]
#
# The Windows build is scripts/windows.sh's (build/windows unless
# TESSELLUX_WINDOWS_BUILD names another folder; built when missing).
# TESSELLUX_PERF_ENV adds settings to the game's environment, such as
# SDL_RENDER_DRIVER=software: under Xvfb, Wine's Direct3D draws through
# software OpenGL (llvmpipe), which costs far more than SDL's own software
# renderer, and than Direct3D on a real graphics card.
source "$(dirname "$0")/lib.bash"
runs=${1:-3}
windows_build=${TESSELLUX_WINDOWS_BUILD:-$root/build/windows}
# shellcheck source=../lib/wine.bash
source "$root/scripts/lib/wine.bash"
need "$wine" "$wineserver"
[[ -f $windows_build/Tessellux.exe ]] || bash "$root/scripts/windows.sh" "$windows_build" >/dev/null
start_xvfb
use_wine "$work/wine" || die "could not set up a Wine prefix"

# The processes of our Wine prefix other than the game: Wine's server and
# the services it starts (found by their environment).
wine_pids() {
  local proc
  for proc in /proc/[0-9]*; do
    [[ ${proc#/proc/} == "$game_pid" ]] && continue
    { tr '\0' '\n' <"$proc/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && echo "${proc#/proc/}"
  done
}
# CPU time (user + system, clock ticks) of the processes given.
ticks_of() {
  local pid total=0
  for pid; do total=$((total + $(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo 0))); done
  echo "$total"
}

# Percent of one core used by the game and by Wine's other processes over $1 s.
usage_over() {
  local seconds=$1 hz game_before wine_before game_after wine_after helpers
  hz=$(getconf CLK_TCK)
  mapfile -t helpers < <(wine_pids)
  game_before=$(ticks_of "$game_pid") wine_before=$(ticks_of "${helpers[@]}")
  sleep "$seconds"
  game_after=$(ticks_of "$game_pid") wine_after=$(ticks_of "${helpers[@]}")
  awk -v g=$((game_after - game_before)) -v w=$((wine_after - wine_before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%.1f %.1f\n", 100 * g / hz / s, 100 * w / hz / s }'
}

title_game=() title_server=() play_game=() play_server=() peaks=()
for ((run = 0; run < runs; run++)); do
  # shellcheck disable=SC2086 # TESSELLUX_PERF_ENV's settings are split into words
  (cd "$work" && exec env SDL_AUDIODRIVER=dummy ${TESSELLUX_PERF_ENV:-} "$wine" "$windows_build/Tessellux.exe" </dev/null >"$work/game.log" 2>&1) &
  game_pid=$!
  eventually --every 0.1 --for 60 find_window || die "no window; log: $(cat "$work/game.log")"
  sleep 3  # start-up is over
  read -r g w < <(usage_over 10)
  title_game+=("$g") title_server+=("$w")
  # Wine takes keys only into the window that has the focus.
  xdotool windowfocus "$window"
  sleep 0.3
  xdotool keydown z sleep 0.2 keyup z
  sleep 1
  read -r g w < <(usage_over 10)
  play_game+=("$g") play_server+=("$w")
  peaks+=("$(status_kb "$game_pid" VmHWM)")
  stop_process "$game_pid"
  game_pid=
done
both() { paste -d' ' <(printf '%s\n' "${!1}") <(printf '%s\n' "${!2}") | awk '{ print $1 + $2 }' | median; }
echo "windows cpu title: game $(printf '%s\n' "${title_game[@]}" | median) % + Wine's services" \
  "$(printf '%s\n' "${title_server[@]}" | median) % = $(both 'title_game[@]' 'title_server[@]') % of one core"
echo "windows cpu play:  game $(printf '%s\n' "${play_game[@]}" | median) % + Wine's services" \
  "$(printf '%s\n' "${play_server[@]}" | median) % = $(both 'play_game[@]' 'play_server[@]') % of one core"
peak=$(printf '%s\n' "${peaks[@]}" | median)
echo "windows memory peak (game process under Wine): $((${peak%.*} / 1024)) MB ($peak kB)"
