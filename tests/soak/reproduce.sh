#!/usr/bin/env bash
# A failing soak's reproduction is exact: a soak stopped on request in its
# second session prints a replay command, and that command's last line (the
# failing frame) is the state the soak saw. A run that moved its frame
# counters prints the soak command that repeats it instead.
#
#   reproduce.sh SOAK REPLAY DATA_ROOT
set -euo pipefail
soak=$1 replay=$2 root=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

status=0
"$soak" --seed 7 --frames 100000 --fail-at 41234 --out "$work" >"$work/out" 2>"$work/err" || status=$?
[[ $status -eq 1 ]] || fail "the stopped soak exited with $status; its errors: $(cat "$work/err")"
keys="$work/soak-7-1.keys"
[[ -f "$keys" ]] || fail "no key script for session 1: $(ls "$work")"
grep -q "at frame 3659:" "$keys" || fail "the script's header does not name session frame 3659: $(head -3 "$keys")"
command=$(sed -n 's/^soak: reproduce with: tessellux-replay //p' "$work/err")
[[ -n "$command" ]] || fail "no replay command printed: $(cat "$work/err")"
# shellcheck disable=SC2086
"$replay" $command | tail -n 1 >"$work/last.jsonl"
grep -q '^{"frame":3659,' "$work/last.jsonl" || fail "the replay does not end on frame 3659: $(head -c 100 "$work/last.jsonl")"
cmp -s "$work/last.jsonl" "$work/soak-7-1.jsonl" || fail "the replay's last frame differs from the soak's"

status=0
"$soak" --seed 7 --frames 100000 --wrap --fail-at 41234 --out "$work/wrap" >"$work/out" 2>"$work/err" || status=$?
[[ $status -eq 1 ]] || fail "the stopped wrap soak exited with $status"
grep -q "^soak: repeat it with: tessellux_soak --seed 7 --frames 41234 --wrap$" "$work/err" ||
  fail "the wrap soak does not print the command that repeats it: $(cat "$work/err")"
[[ ! -e "$work/wrap" ]] || fail "the wrap soak wrote a key script the replay cannot follow"
echo "PASS: the reproduction replays exactly"
