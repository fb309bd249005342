# shellcheck shell=bash
# Fresh, minimal Debian 12 (bookworm) systems made with debootstrap, for the
# checks that see the game as a player or a newcomer gets it
# (scripts/check-deb.sh, scripts/check-fresh.sh). Named .bash: it is sourced,
# not run. Needs root and Debian's package mirror: debootstrap's own, or the
# one TESSELLUX_DEBIAN_MIRROR names.

# shellcheck source=common.bash
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

# debian_work NAME: the temporary folder `work` as /var/tmp/NAME.XXXXXX (not
# in /tmp, which may be small, and outside the repository). One run of a
# check at a time: it waits for a run still going, then removes what an
# earlier run that was killed left behind (unmounting first). On exit the
# processes running in systems under `work` are ended and every mount under
# it is undone before it is removed.
debian_work() {
  local stale
  exec 9>"/var/tmp/$1.lock"
  flock 9
  for stale in /var/tmp/"$1".??????; do
    [[ -d $stale ]] || continue
    stop_processes_under "$stale"
    unmount_under "$stale" && rm -rf --one-file-system "$stale"
  done
  make_work "/var/tmp/$1.XXXXXX"
  at_exit end_debian_work
}
end_debian_work() {
  stop_processes_under "$work"
  # Should anything stay mounted, nothing is removed: a mounted /dev or /sys
  # is the machine's own.
  unmount_under "$work" || { echo "left $work in place: it still has mounts" >&2; work=; }
}

# Ends every process whose root folder lies under folder $1.
stop_processes_under() {
  local proc root
  for proc in /proc/[0-9]*; do
    root=$(readlink "$proc/root" 2>/dev/null) || continue
    [[ $root == "$1" || $root == "$1"/* ]] && kill -KILL "${proc#/proc/}" 2>/dev/null
  done
  return 0
}

# The mount points under folder $1, deepest first.
mounts_under() { findmnt -rn -o TARGET | awk -v d="$1/" 'index($0, d) == 1' | sort -r; }

# Undoes every mount under folder $1; fails when one stays.
unmount_under() {
  local target
  for target in $(mounts_under "$1"); do umount -l "$target" 2>/dev/null; done
  [[ -z $(mounts_under "$1") ]]
}

# make_debian_system DIR LOG [PACKAGE...]: debootstraps a minimal Debian 12
# (variant minbase: only the packages every Debian system has, and apt)
# with the packages given into DIR, its output in LOG.
make_debian_system() {
  local system=$1 log=$2 include=()
  shift 2
  (($# == 0)) || include=("--include=$(IFS=,; echo "$*")")
  need debootstrap
  # shellcheck disable=SC2086 # no mirror: debootstrap's default
  debootstrap --variant=minbase "${include[@]}" bookworm "$system" ${TESSELLUX_DEBIAN_MIRROR:-} >"$log" 2>&1 ||
    { tail -n 20 "$log"; return 1; }
}

# mount_system_places DIR: the kernel's file systems and the devices, as a
# system running in DIR needs them (undone by debian_work's exit).
mount_system_places() {
  local system=$1
  mount -t proc proc "$system/proc"
  mount --bind /sys "$system/sys"
  mount --bind /dev "$system/dev"
  mount --bind /dev/pts "$system/dev/pts"
  mount -t tmpfs shm "$system/dev/shm"
}

# share_display DIR: makes the X display $DISPLAY (a local one) reachable in
# the system in DIR, through its socket alone.
share_display() {
  local socket=/tmp/.X11-unix/X${DISPLAY#:}
  install -d -m 1777 "$1/tmp/.X11-unix"
  touch "$1$socket"
  mount --bind "$socket" "$1$socket"
}

# in_system DIR COMMAND...: runs COMMAND as root in the system in DIR, with
# nothing of this shell's environment.
in_system() {
  local system=$1
  shift
  chroot "$system" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"
}
