#!/usr/bin/env bash
# The one installer of Debian packages: installs (through apt-get, with sudo
# when not root) those of the groups asked for that are missing, and nothing
# when everything is already there.
#
#   bash scripts/deps.sh [--tests] [--assets] [--deb-check] [--fresh-check]
#                        [--windows] [--windows-check] [--web] [--list]
#
#   (none)         building the game (scripts/play.sh)
#   --tests        and every tool the tests, the fuzzers, the measurements
#                  and the screenshot tool call (scripts/test.sh)
#   --assets       what the asset generator uses (scripts/assets.sh; the
#                  test command installs these too)
#   --deb-check    the host's side of scripts/check-deb.sh: building the
#                  package, debootstrap, a display to look at the game on
#   --fresh-check  the host's side of scripts/check-fresh.sh: debootstrap,
#                  a display with a window manager (no build tools)
#   --windows      cross-building for 64-bit Windows (scripts/windows.sh):
#                  MinGW-w64, CMake, what scripts/thirdparty.sh needs to
#                  fetch and unpack Debian's source packages of the
#                  libraries, and the carried font's face and cutter
#   --windows-check
#                  running the Windows programs built here: Wine, and the
#                  game's font (scripts/thirdparty.sh windows --check)
#   --web          building for the browser (scripts/web.sh): emscripten,
#                  CMake, the source packages' fetcher as for --windows,
#                  the carried font's face and cutter, node and npm; then
#                  the page's npm packages (package-lock.json: Workbox)
#                  into node_modules/ with 'npm ci'
#   --list         prints the packages of the groups asked for, one a line,
#                  and installs nothing
set -euo pipefail

# python3-fonttools reads the widths of fonts-ipafont-gothic's IPA P Gothic,
# which the game places its text by (tools/font/metrics.py).
game=(cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev fonts-ipafont-gothic python3-fonttools)
# A display and its tools, for the tests and the checks on a fresh system.
display=(xvfb xdotool imagemagick)
tests=("${display[@]}" libgtest-dev libbenchmark-dev openbox x11-utils jq python3 vorbis-tools lame
  clang libclang-rt-14-dev llvm valgrind
  lintian dpkg-dev appstream  # the package's checks (scripts/lint-package.sh)
  python3-fonttools fonts-ipafont-gothic  # the carried font's cutter (tests/font/)
  wine64 unzip  # the Windows build's tests (tests/windows/)
  chromium nodejs)  # the web page's tests (tests/web/)
assets=(python3 python3-numpy imagemagick fonts-ipafont-gothic vorbis-tools lame)
deb_check=("${display[@]}" debootstrap dpkg-dev)
fresh_check=("${display[@]}" debootstrap openbox wmctrl git)
# dpkg-dev unpacks source packages (dpkg-source); the keyring is what the
# private apt of scripts/thirdparty.sh trusts; ca-certificates serves a
# mirror named with https.
# python3-fonttools cuts the font the Windows game carries out of
# fonts-ipafont-gothic's IPA P Gothic.
windows=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 cmake make
  dpkg-dev debian-archive-keyring ca-certificates python3-fonttools fonts-ipafont-gothic)
windows_check=(wine64 fonts-ipafont-gothic)
web=(emscripten cmake make dpkg-dev debian-archive-keyring ca-certificates python3-fonttools fonts-ipafont-gothic
  nodejs npm)

packages=()
groups=0
with_game=0
list=0
web_packages=0
for group in "$@"; do
  case $group in
  --tests) packages+=("${tests[@]}") with_game=1 ;;
  --assets) packages+=("${assets[@]}") ;;
  --deb-check) packages+=("${deb_check[@]}") with_game=1 ;;
  --fresh-check) packages+=("${fresh_check[@]}") ;;
  --windows) packages+=("${windows[@]}") ;;
  --windows-check) packages+=("${windows_check[@]}") ;;
  --web) packages+=("${web[@]}") web_packages=1 ;;
  --list) list=1 groups=$((groups - 1)) ;;
  *) echo "deps.sh: unknown option '$group' (--tests, --assets, --deb-check, --fresh-check, --windows, --windows-check, --web, --list)" >&2; exit 2 ;;
  esac
  groups=$((groups + 1))
done
# No group: the game; the groups that build the game take its packages along.
((groups == 0 || with_game)) && packages=("${game[@]}" "${packages[@]}")
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | awk '!seen[$0]++')

if ((list)); then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  # Some builds of node (NodeSource's) carry npm in their nodejs package,
  # which then conflicts with Debian's npm: their npm will do.
  [[ $package == npm ]] && command -v npm >/dev/null && continue
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  # env, not a plain assignment: sudo would drop the variable.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The page's npm packages, exactly as package-lock.json has them, installed
# again only when it changed (node_modules/ keeps the copy they came from).
if ((web_packages)); then
  root=$(cd "$(dirname "$0")/.." && pwd)
  if ! cmp -s "$root/package-lock.json" "$root/node_modules/.tessellux-lock.json"; then
    echo "Installing the page's npm packages (package-lock.json)"
    (cd "$root" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
    cp "$root/package-lock.json" "$root/node_modules/.tessellux-lock.json"
  fi
fi
