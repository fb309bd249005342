#!/usr/bin/env bash
# Rebuilds every picture, sound and the music in Data/ from the generator's
# source. Installs the Debian tools it uses when they are missing.
#   bash tools/assets/build.sh [--only pictures|sounds|music] [--preview FILE]
set -euo pipefail
cd "$(dirname "$0")/../.."

packages=(python3 python3-numpy imagemagick fonts-ipafont-gothic vorbis-tools lame)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's own Python, the one that sees Debian's numpy.
exec /usr/bin/python3 tools/assets/generate.py "$@"
