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
# Usage: sudo bash scripts/check-deb.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/deb
# shellcheck source=lib/debian.bash
source "$root/scripts/lib/debian.bash"
# shellcheck source=lib/xvfb.bash
source "$root/scripts/lib/xvfb.bash"

say() { echo "check-deb: $*"; }
die() { say "FAIL: $*" >&2; exit 1; }
[[ $(id -u) -eq 0 ]] || die "run it as root (sudo bash scripts/check-deb.sh): it uses debootstrap and chroot"

bash "$root/scripts/deps.sh" --deb-check

say "building the package"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSELLUX_TESTS=OFF -DTESSELLUX_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
rm -f "$build"/tessellux_*.deb
(cd "$build" && cpack >/dev/null)
package=$(ls "$build"/tessellux_*.deb)
say "$(basename "$package"): $(dpkg-deb -f "$package" Depends)"

debian_work tessellux-deb
system=$work/system
say "making a fresh Debian 12 system in $system"
make_debian_system "$system" "$work/debootstrap.log" || die "debootstrap failed"
mount_system_places "$system"

say "installing the package with apt-get"
cp "$package" "$system/root/"
in_system "$system" apt-get update -qq
in_system "$system" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/root/$(basename "$package")" \
  >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; die "apt-get install failed"; }
for file in /usr/games/tessellux /usr/bin/tessellux; do [[ -x $system$file ]] && program=$file; done
[[ -n ${program:-} ]] || die "the package installed no program"
[[ -f $system/usr/share/applications/org.tessellux.Tessellux.desktop ]] || die "no menu entry"

say "starting $program from / on a private display"
start_xvfb_display 1024x768x24 "$work/xvfb.log" || die "could not start Xvfb"
share_display "$system"
# A plain chroot, not in_system, so that $! is the game itself (chroot, env
# and sh each replace themselves with the next) and the clean-up can end it.
chroot "$system" env -i PATH=/usr/bin:/bin HOME=/root DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy \
  sh -c "cd / && exec $program" >"$work/game.log" 2>&1 &
# shellcheck disable=SC2034 # ended on exit by end_work (lib/common.bash)
game_pid=$!
eventually --for 20 find_window || { cat "$work/game.log"; die "no window captioned Tessellux"; }
eventually --for 10 shows_title_picture "$system/usr/share/tessellux/Data/title.png" ||
  die "the installed game does not show its title in a 640 x 480 window"
say "PASS: installed on a fresh Debian 12 with its dependencies, started, showed its title"
