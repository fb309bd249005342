#!/usr/bin/env bash
# The Timeline's steps against the music's beats, on the real program: the
# measurement build (tools/measure/) plays tests/replays/timeout.keys (a whole
# 50-sweep game, about 400 s) in a window on Xvfb, its audio going to a
# PulseAudio null sink whose monitor is recorded with the arrival time of
# every chunk (stamp.py); sync.py then sets the program's log of presents
# against the recording. Four runs: an idle machine; five stalls of 300 ms of
# the game's main thread alone (the audio plays on); an imitated 59.94 Hz
# vertical blank; a pause of 5 s and a resume; the sound server itself
# stopped for 60 ms now and then (its stream runs dry). Each prints the offset of step
# k from beat k (p50, p99, largest), the frame pacing over a minute of play,
# and the load average. docs/performance-sync.md explains the method.
#
#   bash scripts/perf/sync.sh            # whole games, about 40 minutes
#   SYNC_SECONDS=60 bash scripts/perf/sync.sh    # the first 60 s of each
#   SYNC_RUNS="idle pause" bash scripts/perf/sync.sh
#   SYNC_KEEP=DIR ...   # keeps each run's recording, stamps and logs in DIR
#   SYNC_MONITOR_MS=2 ...   # the recorder's latency, which sets the sink's (5 ms)
#
# MEASURE_PROGRAM names another build of tessellux-measure (an older pacer,
# for the figures before a change); it must sit beside its Data/.
source "$(dirname "$0")/lib.bash"
here=$(cd "$(dirname "$0")" && pwd)
seconds=${SYNC_SECONDS:-0}
runs=${SYNC_RUNS:-idle stalls vsync pause underruns}

if ! command -v pulseaudio >/dev/null || ! command -v parec >/dev/null || ! command -v oggdec >/dev/null; then
  echo "sync.sh: installing pulseaudio, pulseaudio-utils and vorbis-tools (Debian)" >&2
  apt-get install -y pulseaudio pulseaudio-utils vorbis-tools >/dev/null ||
    die "needs pulseaudio, pulseaudio-utils and vorbis-tools"
fi
need python3
if [[ -n ${MEASURE_PROGRAM:-} ]]; then
  program=$MEASURE_PROGRAM
else
  build_targets tessellux-measure
  program=$build/tessellux-measure
fi
# The music as the game mixes it, for the music a sound server drops when
# it runs dry (sync.py finds where it goes on).
oggdec --quiet --raw --bits 16 --endianness 0 --sign 1 --output "$work/music.pcm" \
  "$(dirname "$program")/Data/mainBGM.ogg" || die "could not decode the game's music"
start_xvfb
realtime_display 15

# Real-time priority for the sound server, the recorder and the measured
# program (in that order of priority, the display between the recorder and
# the program), where the machine allows it.
rt_sound=() rt_record=() rt_game=()
if chrt -f 10 true 2>/dev/null; then rt_sound=(chrt -f 30) rt_record=(chrt -f 20) rt_game=(chrt -f 10); fi

# A private PulseAudio server with one null sink, on a socket in $work.
mkdir -p "$work/pulse"
cat >"$work/pulse/default.pa" <<PA
load-module module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1
load-module module-null-sink sink_name=measure rate=44100 channels=2
set-default-sink measure
PA
HOME=$work/pulse XDG_RUNTIME_DIR=$work/pulse "${rt_sound[@]}" pulseaudio -n -F "$work/pulse/default.pa" --daemonize=no \
  --exit-idle-time=-1 --realtime=true --high-priority=true --system=false --disallow-exit --use-pid-file=no >"$work/pulse/log" 2>&1 &
pulse_pid=$!
stop_pulse() { stop_process "$pulse_pid"; }
at_exit stop_pulse
export PULSE_SERVER=unix:$work/pulse/native
eventually pactl info >/dev/null 2>&1 || die "PulseAudio did not start: $(cat "$work/pulse/log")"
# The server lowers its own main thread back to time-sharing, and that thread
# is the one that takes the program's samples: under load its stream then
# underruns. Every thread goes back to real time.
((${#rt_sound[@]} == 0)) || chrt -a -f -p 30 "$pulse_pid" >/dev/null

# The sink keeps playing between runs, as a desktop's does: a stream of
# digital silence holds it and its monitor running, so that neither the
# recorder nor the game meets a sink starting up (a recorder that started
# with the sink was seen to receive the whole run some 0.3 s late).
"${rt_record[@]}" pacat --raw --format=s16le --channels=2 --rate=44100 --latency-msec=1000 -d measure </dev/zero &
silence_pid=$!
stop_silence() { stop_process "$silence_pid"; }
at_exit stop_silence

# A machine too busy to run the sound server in time: it is stopped for
# 60 ms every 20 s from 12 s on, and its stream runs dry for some 35 to 45 ms
# each time (it queues some 25 ms).
starve_pid=''
starve_server() {
  sleep 12
  while kill -STOP "$pulse_pid" 2>/dev/null; do
    sleep 0.06
    kill -CONT "$pulse_pid"
    sleep 20
  done
}
stop_starving() {
  [[ -z $starve_pid ]] || stop_process "$starve_pid"
  starve_pid=''
  kill -CONT "$pulse_pid" 2>/dev/null || true
}
at_exit stop_starving

stamp_pid='' parec_pid=''
stop_recording() {
  [[ -z $parec_pid ]] || stop_process "$parec_pid"
  [[ -z $stamp_pid ]] || stop_process "$stamp_pid"
}
at_exit stop_recording

# measure NAME OPTIONS...: one run of the program with the tool's OPTIONS;
# prints its figures as "NAME: key=value ...".
measure() {
  local name=$1 limit=()
  shift
  if [[ $name == warm-up ]]; then limit=(--seconds 5); elif ((seconds > 0)); then limit=(--seconds "$seconds"); fi
  rm -f "$work/pcm" && mkfifo "$work/pcm"
  "${rt_record[@]}" python3 "$here/stamp.py" "$work/$name.raw" "$work/$name.stamps" <"$work/pcm" &
  stamp_pid=$!
  "${rt_record[@]}" parec --raw --format=s16le --channels=2 --rate=44100 --latency-msec="${SYNC_MONITOR_MS:-5}" -d measure.monitor >"$work/pcm" &
  parec_pid=$!
  sleep 1
  # What the sound server says of its latencies, 4 s into the run: the
  # sink's configured latency and the program's stream's queue.
  (sleep 4 && pactl list sinks >"$work/$name.sink" && pactl list sink-inputs >>"$work/$name.sink") &
  env SDL_AUDIODRIVER=pulseaudio XDG_DATA_HOME="$work/player-data" "${rt_game[@]}" "$program" \
    --script "$root/tests/replays/timeout.keys" --seed 3 --log "$work/$name.log" "${limit[@]}" "$@" \
    </dev/null >"$work/$name.out" 2>&1 || die "$name run failed: $(cat "$work/$name.out")"
  local load
  load=$(cut -d' ' -f1-3 /proc/loadavg)
  sleep 1
  stop_process "$parec_pid"
  wait "$stamp_pid"
  parec_pid='' stamp_pid=''
  local server ahead
  server=$(awk '/configured/ { printf "sink_configured_ms=%.1f ", $5 / 1000 }
    /Buffer Latency/ && $3 > 0 && $3 < 400000 { printf "stream_queue_ms=%.1f ", $3 / 1000 }' "$work/$name.sink" 2>/dev/null)
  # The sink renders up to its configured latency ahead of playing.
  ahead=$(awk '/configured/ { print $5 / 1000; exit }' "$work/$name.sink" 2>/dev/null)
  echo "$name: $(python3 "$here/sync.py" "$work/$name.raw" "$work/$name.stamps" "$work/$name.log" \
    --sink-ahead-ms "${ahead:-0}" --music "$work/music.pcm" | tr '\n' ' ')${server}load=$load"
  if [[ -n ${SYNC_KEEP:-} ]]; then mkdir -p "$SYNC_KEEP" && cp "$work/$name".* "$SYNC_KEEP/"; fi
  rm -f "$work/$name.raw"
}

echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), $(if chrt -f 10 true 2>/dev/null; then echo "real-time priority (chrt -f)"; else echo "no real-time priority"; fi), length ${seconds:-whole game} s"
# No measured run is the fresh sound server's first (a player's server has
# long been running): a few seconds of the game first, not measured.
measure warm-up >/dev/null
for run in $runs; do
  case $run in
    idle) measure idle ;;
    stalls) measure stalls --stalls 5 --stall-every-seconds 10 --stall-ms 300 ;;
    vsync) measure vsync --vsync-hz 59.94 ;;
    pause) measure pause --pause-at-seconds 20 --pause-seconds 5 ;;
    underruns)
      starve_server &
      starve_pid=$!
      measure underruns
      stop_starving
      ;;
    *) die "unknown run '$run' (idle, stalls, vsync, pause, underruns)" ;;
  esac
done
