#!/usr/bin/env bash
# Checks the Debian package on a fresh Debian 12 system: builds the .deb,
# makes a minimal Debian 12 (bookworm) root with debootstrap, installs the
# package there with `apt-get install ./tessellux_*.deb` (which must pull
# every run-time dependency by itself), starts the installed game from `/`
# on a private X display and expects its title picture in a 640 x 480 window.
#
# Needs root (debootstrap and chroot), Debian's package mirror and a few
# minutes; not part of the test command. Leaves the package in build/deb/.
#
# Usage: scripts/check-deb.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/deb
mirror=http://deb.debian.org/debian
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)

say() { echo "check-deb: $*"; }
die() { say "FAIL: $*" >&2; exit 1; }

bash "$root/scripts/deps.sh" --tests
need=()
for tool in debootstrap:debootstrap dpkg-shlibdeps:dpkg-dev; do
  command -v "${tool%%:*}" >/dev/null || need+=("${tool#*:}")
done
if [[ ${#need[@]} -gt 0 ]]; then
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

say "building the package"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSELLUX_TESTS=OFF -DTESSELLUX_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
rm -f "$build"/tessellux_*.deb
(cd "$build" && cpack >/dev/null)
package=$(ls "$build"/tessellux_*.deb)
say "$(basename "$package"): $(dpkg-deb -f "$package" Depends)"

work=$(mktemp -d /var/tmp/tessellux-deb.XXXXXX)
system=$work/system
xvfb_pid=
game_pid=
mounted=()
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  local m
  for ((m = ${#mounted[@]} - 1; m >= 0; m--)); do "${sudo[@]}" umount -l "${mounted[m]}" || true; done
  "${sudo[@]}" rm -rf "$work"
}
trap cleanup EXIT
in_system() { "${sudo[@]}" chroot "$system" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

say "making a fresh Debian 12 system in $system"
"${sudo[@]}" debootstrap --variant=minbase bookworm "$system" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -n 20 "$work/debootstrap.log"; die "debootstrap failed"; }
for place in proc sys dev tmp/.X11-unix; do
  "${sudo[@]}" mkdir -p "$system/$place"
  "${sudo[@]}" mount --bind "/$place" "$system/$place"
  mounted+=("$system/$place")
done

say "installing the package with apt-get"
"${sudo[@]}" cp "$package" "$system/root/"
in_system apt-get update -qq
in_system env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/root/$(basename "$package")" \
  >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; die "apt-get install failed"; }
for file in /usr/games/tessellux /usr/bin/tessellux; do [[ -x $system$file ]] && program=$file; done
[[ -n ${program:-} ]] || die "the package installed no program"
[[ -f $system/usr/share/applications/org.tessellux.Tessellux.desktop ]] || die "no menu entry"

say "starting $program from / on a private display"
# shellcheck source=xvfb.bash
source "$root/scripts/xvfb.bash"
start_xvfb_display 1024x768x24 "$work/xvfb.log" || die "could not start Xvfb"
# A plain command, not the in_system function, so that $! is the game itself
# (chroot, env and sh each replace themselves with the next) and the clean-up
# can end it.
"${sudo[@]}" chroot "$system" env -i PATH=/usr/bin:/bin HOME=/root DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy \
  sh -c "cd / && exec $program" >"$work/game.log" 2>&1 &
game_pid=$!
window=
for ((tries = 0; tries < 100 && ${#window} == 0; tries++)); do
  sleep 0.2
  window=$(xdotool search --name '^Tessellux$' 2>/dev/null | head -n 1) || true
done
[[ -n $window ]] || { cat "$work/game.log"; die "no window captioned Tessellux"; }
title=$system/usr/share/tessellux/Data/title.png
for ((tries = 0; tries < 50; tries++)); do
  import -window "$window" "$work/shot.png" 2>/dev/null &&
    [[ $(identify -format '%wx%h' "$work/shot.png") == 640x480 ]] &&
    [[ $(compare -metric AE "$work/shot.png" "$title" null: 2>&1) == 0 ]] && break
  sleep 0.2
done
((tries < 50)) || die "the installed game does not show its title in a 640 x 480 window"
say "PASS: installed on a fresh Debian 12 with its dependencies, started, showed its title"
