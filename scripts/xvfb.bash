# shellcheck shell=bash
# Starts a private Xvfb display for the scripts that run the real game: the
# end-to-end tests, the measurements and the screenshot tool. Named .bash:
# it is sourced, not run.
#
# The server picks a free display number itself and writes it to a pipe only
# once it accepts connections (-displayfd). Choosing a number by looking for
# free lock files instead races with scripts that run at the same time: two
# of them can pick the same number, and the loser then talks to the winner's
# server until it goes away.

# -noreset keeps the server as it is when its last client leaves, so that
# what a script sets on it (root window properties) stays for the next one.
#
# start_xvfb_display SIZE LOG: starts Xvfb with one screen of SIZE (WxHxDEPTH)
# logging to file LOG; sets xvfb_pid and exports DISPLAY. Fails (status 1)
# when the server does not come up within 15 s.
start_xvfb_display() {
  local size=$1 log=$2 fifo number=
  fifo=$(mktemp -u)
  mkfifo "$fifo" || return 1
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$fifo" >"$log" 2>&1 &
  xvfb_pid=$!
  # The server closes the pipe if it dies, so the read never waits for longer
  # than the timeout.
  read -r -t 15 number <"$fifo" || number=
  rm -f "$fifo"
  if [[ ! $number =~ ^[0-9]+$ ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    return 1
  fi
  export DISPLAY=":$number"
}
