#!/usr/bin/env bash
# Golden replay check: runs the replay tool on a key script and compares its
# output with the digest and the sampled lines kept in expected/.
#
#   check.sh REPLAY DATA_ROOT NAME.keys [--update]
#
# The script's "# replay:" line gives the tool's arguments and its
# "# sample:" line how often a frame's line is kept (every Nth frame, plus
# the last). --update rewrites expected/ from the current output.
set -euo pipefail
replay=$1 root=$2 keys=$3 mode=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
name=$(basename "$keys" .keys)
args=$(sed -n 's/^# replay: //p' "$keys")
step=$(sed -n 's/^# sample: //p' "$keys")
step=${step:-500}
out=$(mktemp)
trap 'rm -f "$out" "$out.sample"' EXIT

# shellcheck disable=SC2086
"$replay" "$keys" $args --root "$root" --out "$out"
digest=$(sha256sum "$out" | cut -d' ' -f1)
awk -v step="$step" '{ if ((NR - 1) % step == 0) print; last = $0 } END { if ((NR - 1) % step != 0) print last }' \
  "$out" > "$out.sample"

if [[ "$mode" == "--update" ]]; then
  echo "$digest" > "$here/expected/$name.sha256"
  cp "$out.sample" "$here/expected/$name.sample.jsonl"
  echo "updated $name: $(wc -l < "$out") lines"
  exit 0
fi

if ! diff -q "$here/expected/$name.sample.jsonl" "$out.sample" >/dev/null; then
  echo "FAIL: $name: sampled lines differ from expected/$name.sample.jsonl; first difference:"
  diff "$here/expected/$name.sample.jsonl" "$out.sample" | head -c 2000
  exit 1
fi
if [[ "$digest" != "$(cat "$here/expected/$name.sha256")" ]]; then
  echo "FAIL: $name: the sampled lines match but the whole output's digest differs"
  exit 1
fi
echo "PASS: $name ($(wc -l < "$out") lines)"
