#!/usr/bin/env bash
# Checks the README's two commands on a freshly installed Debian 12, as a
# newcomer meets them: makes a minimal Debian 12 (bookworm) system with
# debootstrap, adds only git, ca-certificates and sudo, and a user "dev"
# allowed to use sudo, clones this repository's committed HEAD into
# /home/dev/tessellux (a local clone: changes not committed are not
# checked) and, as dev, in a fresh copy of that system each:
#
#   bash scripts/play.sh   must open the game's window, captioned
#                          "Tessellux" and showing the title, on a private
#                          X display of this machine's (Xvfb with Openbox);
#                          the window is then closed and the command must
#                          end with exit code 0;
#   bash scripts/test.sh   must end with exit code 0.
#
# Prints the wall time each took from nothing (installing, building,
# running) and PASS or FAIL. The systems live in /var/tmp/tessellux-fresh.*
# and are removed on exit, mounts first; the logs stay in build/check-fresh/.
# Needs root (debootstrap, chroot), Debian's package mirror and about half
# an hour on two cores; not part of the test command.
#
# Usage: sudo bash scripts/check-fresh.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
logs=$root/build/check-fresh
# shellcheck source=lib/debian.bash
source "$root/scripts/lib/debian.bash"
# shellcheck source=lib/xvfb.bash
source "$root/scripts/lib/xvfb.bash"

say() { echo "check-fresh: $*"; }
die() { say "FAIL: $*" >&2; exit 1; }
[[ $(id -u) -eq 0 ]] || die "run it as root (sudo bash scripts/check-fresh.sh): it uses debootstrap and chroot"
# Minutes and seconds since the reading $1 of SECONDS.
since() { local s=$((SECONDS - $1)); printf '%dm %02ds' $((s / 60)) $((s % 60)); }

bash "$root/scripts/deps.sh" --fresh-check
head=$(git -C "$root" rev-parse HEAD)
[[ -z $(git -C "$root" status --porcelain --untracked-files=no) ]] ||
  say "note: the changes not committed in $root are not checked"
rm -rf "$logs"
mkdir -p "$logs"

debian_work tessellux-fresh
base=$work/base
say "making a fresh Debian 12 system with git, ca-certificates and sudo"
started=$SECONDS
make_debian_system "$base" "$logs/debootstrap.log" git ca-certificates sudo || die "debootstrap failed"
in_system "$base" useradd --create-home --shell /bin/bash dev
echo 'dev ALL=(ALL) NOPASSWD: ALL' >"$base/etc/sudoers.d/dev"
chmod 440 "$base/etc/sudoers.d/dev"
git clone --quiet --no-hardlinks "$root" "$base/home/dev/tessellux"
git -C "$base/home/dev/tessellux" -c advice.detachedHead=false checkout --quiet "$head"
in_system "$base" chown -R dev:dev /home/dev/tessellux
dev=$(in_system "$base" id -u dev):$(in_system "$base" id -g dev)
say "made in $(since "$started"); commit $(git -C "$root" log -1 --format='%h %s' "$head")"

# fresh_copy NAME: a copy of the fresh system, ready to run in; sets `system`.
fresh_copy() {
  system=$work/$1
  cp -a "$base" "$system"
  mount_system_places "$system"
  # What a booted system has (made at boot), for the tests' X servers.
  install -d -m 1777 "$system/tmp/.X11-unix"
}

# as_dev COMMAND: runs the shell command in dev's clone, as dev would in a
# terminal (the environment of a login, the display when there is one).
as_dev() {
  chroot --userspec="$dev" "$system" env -i HOME=/home/dev USER=dev LOGNAME=dev SHELL=/bin/bash \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/games ${DISPLAY:+DISPLAY=$DISPLAY} \
    bash -c "cd ~/tessellux && $1" </dev/null
}

failures=()
play_time=- test_time=-

# 1. bash scripts/play.sh, the game on a display of this machine's with a
# window manager, which closes the window as a desktop would.
fresh_copy play
start_xvfb_display 1024x768x24 "$work/xvfb.log" || die "could not start Xvfb"
share_display "$system"
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
stop_wm() { stop_process "$wm_pid"; }
at_exit stop_wm
eventually wmctrl -m >/dev/null 2>&1 || die "Openbox did not start"
say "1. bash scripts/play.sh (log: $logs/play.log)"
started=$SECONDS
as_dev "bash scripts/play.sh" >"$logs/play.log" 2>&1 &
play_pid=$!
playing() { kill -0 "$play_pid" 2>/dev/null; }
window=
while playing && ! find_window; do sleep 2; done
if [[ -n $window ]]; then
  play_time=$(since "$started")
  say "   the window opened after $play_time"
  if ! eventually --for 30 shows_title_picture "$system/home/dev/tessellux/Data/title.png"; then
    failures+=("play.sh: the window does not show the title in 640 x 480")
  fi
  wmctrl -i -c "$window" || failures+=("play.sh: wmctrl could not close the window")
  eventually --for 20 eval '! playing' || failures+=("play.sh: the game still runs 20 s after its window was closed")
fi
if playing; then
  stop_processes_under "$system"
else
  code=0
  wait "$play_pid" || code=$?
  if [[ -z $window ]]; then
    tail -n 30 "$logs/play.log"
    failures+=("play.sh: ended with exit code $code after $(since "$started") without opening a window")
  elif ((code != 0)); then
    tail -n 30 "$logs/play.log"
    failures+=("play.sh: exit code $code after its window was closed")
  else
    say "   closed: exit code 0"
  fi
fi
stop_wm
stop_process "$xvfb_pid"
xvfb_pid=
stop_processes_under "$system"
unmount_under "$system" && rm -rf --one-file-system "$system"

# 2. bash scripts/test.sh, with no display: the tests start their own.
fresh_copy test
say "2. bash scripts/test.sh (log: $logs/test.log; its stages as they start:)"
started=$SECONDS
(
  unset DISPLAY
  code=0
  as_dev "bash scripts/test.sh" || code=$?
  echo "$code" >"$work/test.code"
) 2>&1 | tee "$logs/test.log" | { grep --line-buffered -E '^==== test.sh|^test.sh: stage' || true; } | sed -u 's/^/   /'
code=$(cat "$work/test.code")
test_time=$(since "$started")
sed -n '/^==== test.sh: summary/,$p' "$logs/test.log" | tail -n +2 | sed 's/^/   /'
((code == 0)) || failures+=("test.sh: exit code $code")

say "wall time from nothing: bash scripts/play.sh to the window $play_time; bash scripts/test.sh $test_time"
if ((${#failures[@]} > 0)); then
  printf 'check-fresh: %s\n' "${failures[@]}"
  die "commit ${head:0:12} on a fresh Debian 12"
fi
say "PASS: commit ${head:0:12} on a fresh Debian 12: the game opened and closed, every test passed"
