#!/usr/bin/env bash
# The carried font's cutter (tools/font/subset.py): the font it writes draws
# every character of the code's string literals beside the blocks it always
# keeps, and a character that the face lacks fails the cut, named.
#
# Usage: subset.sh FACE
set -uo pipefail
face=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/common.bash
source "$here/../../scripts/lib/common.bash"
make_work
python=/usr/bin/python3
"$python" -c 'import fontTools' 2>/dev/null || { echo "FAIL: needs python3-fonttools, which is not installed"; exit 1; }
[[ -f $face ]] || { echo "FAIL: no face $face (package fonts-ipafont-gothic)"; exit 1; }
subset() { "$python" "$here/../../tools/font/subset.py" --face "$face" --out "$work/cut.otf" "$@"; }
# The characters of the font $1 has among $2.
present() { "$python" - "$1" "$2" <<'PY'
import sys
from fontTools.ttLib import TTFont
cmap = TTFont(sys.argv[1]).getBestCmap()
print("".join(c for c in sys.argv[2] if ord(c) in cmap))
PY
}

mkdir -p "$work/src/deep"
printf '%s\n' 'const char* a = "新しい言葉";  // 但し書き' >"$work/src/deep/a.cpp"
printf '%s\n' '#define B "遊\"戯"' >"$work/src/b.h"
printf '%s\n' 'x = "鬱";' >"$work/src/ignored.txt"
subset "$work/src" || { echo "FAIL: the cut failed"; exit 1; }
want="新しい言葉遊戯Az09|ア、ｱ"
got=$(present "$work/cut.otf" "$want")
[[ $got == "$want" ]] || { echo "FAIL: the cut font draws only '$got' of '$want'"; exit 1; }
unwanted=$(present "$work/cut.otf" "但書鬱")
[[ -z $unwanted ]] || { echo "FAIL: the cut font keeps '$unwanted', found only in a comment or a file that is not C++"; exit 1; }

# U+1F004, a mahjong tile, is not in the face.
printf '%s\n' 'const char* c = "牌🀄";' >"$work/src/c.cpp"
if subset "$work/src" 2>"$work/err"; then
  echo "FAIL: a character the face lacks did not fail the cut"
  exit 1
fi
grep -q "U+1F004" "$work/err" || { echo "FAIL: the failure does not name U+1F004: $(cat "$work/err")"; exit 1; }
echo PASS
