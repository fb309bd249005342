#!/usr/bin/env bash
# The Windows replay tool under Wine gives, byte for byte, the golden output
# of every key script in tests/replays/ (the headless game is the same code
# on both systems; tests/replays/check.sh compares).
#
# Usage: replays.sh WINDOWS-BUILD CLOSE-WINDOW-HELPER
set -uo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/common.bash
source "$here/../../scripts/lib/common.bash"
make_work
wine=/usr/lib/wine/wine64
[[ -x $wine ]] || { echo "FAIL: needs Wine ($wine), which is not installed (package wine64)"; exit 1; }
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
end_wine() { /usr/lib/wine/wineserver -k 2>/dev/null; /usr/lib/wine/wineserver -w 2>/dev/null; }
at_exit end_wine
# check.sh runs the tool it is given: Wine with the Windows tool.
printf '#!/bin/sh\nexec %s %s "$@"\n' "$wine" "$build/tessellux-replay.exe" >"$work/replay"
chmod +x "$work/replay"
failed=0
for keys in "$here"/../replays/*.keys; do
  bash "$here/../replays/check.sh" "$work/replay" "$here/../data/game" "$keys" || failed=1
done
((failed == 0)) && echo PASS
exit "$failed"
