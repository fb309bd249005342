#!/usr/bin/env bash
# Rebuilds every picture, sound and the music in Data/ from the generator's
# source in tools/assets/ (see its README). Installs the Debian tools it uses
# when they are missing (scripts/deps.sh --assets).
#   bash scripts/assets.sh [--only pictures|sounds|music] [--preview FILE] [--check]
# --check measures every text a player reads (x-height, contrast; with the pictures).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --assets

# Debian's own Python, the one that sees Debian's numpy.
exec /usr/bin/python3 tools/assets/generate.py "$@"
