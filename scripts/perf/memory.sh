#!/usr/bin/env bash
# Memory of the game:
# - peak resident size (VmHWM) of the real game under Xvfb: start-up, the
#   title, then a game played for 20 s;
# - resident size (VmRSS) of the replay tool after 10 and after GAMES (default
#   1,000) whole games in a row with the real Data/, and its growth between
#   them. The key script is fed through a pipe, so the tool waits, its
#   frames done, when the size is read.
#
#   bash scripts/perf/memory.sh [GAMES]
source "$(dirname "$0")/lib.bash"
games=${1:-1000}
build_targets tessellux tessellux-replay

# ---- The real game ------------------------------------------------------------
start_xvfb
start_game
eventually --every 0.05 find_window || die "no window; log: $(cat "$work/game.log")"
sleep 2
press z
sleep 20
peak=$(status_kb "$game_pid" VmHWM)
stop_process "$game_pid"
game_pid=
echo "memory peak (real game): $((peak / 1024)) MB ($peak kB)"

# ---- The replay tool, game after game -----------------------------------------------
# Whether process $1 is waiting (state S) and has used no CPU for 0.3 s.
idle() {
  local before after state
  before=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
  sleep 0.3
  state=$(awk '{ print $3 }' "/proc/$1/stat")
  after=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
  [[ $state == S && $before == "$after" ]]
}
wait_idle() { while ! idle "$1"; do sleep 0.2; done; }

mkfifo "$work/keys"
"$build/tessellux-replay" - --root "$root" --out /dev/null <"$work/keys" &
replay_pid=$!
exec 3>"$work/keys"
started=$EPOCHREALTIME
bash "$root/scripts/perf/games.sh" 10 >&3
wait_idle "$replay_pid"
rss10=$(status_kb "$replay_pid" VmRSS)
bash "$root/scripts/perf/games.sh" $((games - 10)) >&3
wait_idle "$replay_pid"
rss_end=$(status_kb "$replay_pid" VmRSS)
seconds=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
exec 3>&-
wait "$replay_pid"
echo "memory replay: VmRSS $rss10 kB after 10 games, $rss_end kB after $games games" \
  "(growth $((rss_end - rss10)) kB; $((games * 3003)) frames in $seconds s)"
