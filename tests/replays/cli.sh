#!/usr/bin/env bash
# The replay tool's command line and script errors: exit code 2, a message
# that names the problem (and the line), and no JSON for frames after a bad
# line, whatever the bad line holds; and a script of a million frames runs to
# its end in constant memory.
set -uo pipefail
replay=$1 root=$2
# shellcheck source=../../scripts/lib/common.bash
source "$(dirname "$0")/../../scripts/lib/common.bash"
need jq
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect CODE PATTERN ARGS...: runs the tool; checks its exit code and that
# standard error matches PATTERN ("-": standard error stays empty).
expect() {
  local code=$1 pattern=$2
  shift 2
  "$replay" "$@" >"$work/out" 2>"$work/err" </dev/null
  local got=$?
  local matched=1
  if [[ "$pattern" == "-" ]]; then [[ -s "$work/err" ]] && matched=0; else grep -qE "$pattern" "$work/err" || matched=0; fi
  if [[ $got -ne $code || $matched -eq 0 ]]; then
    echo "FAIL: $* -> exit $got (want $code), stderr: $(head -c 300 "$work/err")"
    failures=$((failures + 1))
  fi
}

printf '44\n\n*2 203\n' >"$work/good.keys"
printf '*3\n44\n300\n*5\n' >"$work/bad.keys"
printf '' >"$work/empty.keys"

expect 2 'no key script given'
expect 2 "unknown option '--speed'" "$work/good.keys" --speed
expect 2 'seed takes an unsigned' "$work/good.keys" --seed -4
expect 2 "cannot read the key script" "$work/missing.keys"
expect 2 "cannot be read" "$work"
expect 2 "line 3: '300' is not a key code" "$work/bad.keys" --root "$root"
# The bad line is the fifth frame: frame 0 and frames 1 to 4 were written.
lines=$(wc -l <"$work/out")
[[ $lines -eq 5 ]] || { echo "FAIL: $lines JSON lines before the bad line, want 5"; failures=$((failures + 1)); }
expect 0 - "$work/empty.keys" --root "$root"
[[ $(wc -l <"$work/out") -eq 1 ]] || { echo "FAIL: an empty script should give the start-up line only"; failures=$((failures + 1)); }

# Standard input and --out give the same lines as a file and standard output.
"$replay" "$work/good.keys" --root "$root" --seed 9 >"$work/a" 2>/dev/null
"$replay" - --root "$root" --seed 9 --out "$work/b" <"$work/good.keys" 2>/dev/null
cmp -s "$work/a" "$work/b" || { echo "FAIL: standard input with --out differs from a file"; failures=$((failures + 1)); }
[[ $(wc -l <"$work/a") -eq 5 ]] || { echo "FAIL: 4 frames should give 5 lines"; failures=$((failures + 1)); }

# Scripts that go wrong in their second line, after two good frames: the
# tool names the line, exits with 2, and writes frame 0 and frames 1 and 2
# only. A line may hold anything: a NUL, bytes that are no text, a number
# of any length.
long_line=$(head -c 5000 /dev/zero | tr '\0' '4')
second_lines=(
  "longer than 4096 characters|$long_line"
  "'-5' is not a key code|44 -5"
  "'99999999999999999999\.\.\.' is not a key code|99999999999999999999999999"
  "'18446744073709551616' is not a key code|18446744073709551616"
  "'256' is not a key code|256"
  "'\*9999999999999999999\.\.\.' is not a repeat count|*99999999999999999999999 44"
  "'\*0' is not a repeat count|*0"
  "'\*1000000001' is not a repeat count|*1000000001"
  "'4\?4' is not a key code|4"$'\x01'"4"
)
for entry in "${second_lines[@]}"; do
  printf '*2\n%s\n*5\n' "${entry#*|}" >"$work/second.keys"
  expect 2 "line 2: ${entry%%|*}" "$work/second.keys" --root "$root"
  lines=$(wc -l <"$work/out")
  [[ $lines -eq 3 ]] || { echo "FAIL: ${entry%%|*}: $lines JSON lines, want 3"; failures=$((failures + 1)); }
done
printf '*2\n4\0004\n' >"$work/nul.keys"
expect 2 "line 2: '4\?4' is not a key code" "$work/nul.keys" --root "$root"
# A binary file: a picture given as the script.
expect 2 "line 1: '\?PNG' is not a key code" "$root/Data/title.png" --root "$root"
[[ $(wc -l <"$work/out") -eq 1 ]] || { echo "FAIL: a binary script should give the start-up line only"; failures=$((failures + 1)); }

# A script of a million frames (half of them one line each, half in one
# "*N" line) runs to its end in constant memory: the highest resident size
# seen at its end is no more than 20 MB above the one seen after its first
# second, and below 100 MB. The script is read a line at a time and nothing
# is kept per frame. (Ten million frames take about ten times as long and no
# more memory; see the README.)
{
  printf '*3\n44\n'
  head -c 499996 /dev/zero | tr '\0' '\n'
  printf '*500000\n'
} >"$work/million.keys"
: >"$work/last"
started=$EPOCHREALTIME
"$replay" "$work/million.keys" --root "$root" 2>"$work/err" > >(tail -n 1 >"$work/last") &
pid=$!
early_kb=
peak_kb=0
while kill -0 "$pid" 2>/dev/null; do
  kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
  if [[ -n $kb ]]; then
    peak_kb=$kb
    [[ -z $early_kb ]] && awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { exit !(b - a > 1) }' && early_kb=$kb
  fi
  sleep 0.1
done
wait "$pid"
code=$?
seconds=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
for ((tries = 0; tries < 100; tries++)); do
  [[ -s $work/last ]] && break
  sleep 0.1
done
frame=$(jq .frame "$work/last" 2>/dev/null)
echo "a million frames: exit code $code in $seconds s, resident ${early_kb:-?} kB after a second, $peak_kb kB at most"
if [[ $code -ne 0 || $frame != 1000000 ]]; then
  echo "FAIL: a million frames: exit code $code, last frame '$frame', stderr: $(head -c 300 "$work/err")"
  failures=$((failures + 1))
fi
if [[ -z $early_kb ]] || ((peak_kb > 100 * 1024 || peak_kb - early_kb > 20 * 1024)); then
  echo "FAIL: a million frames need more memory as they go: ${early_kb:-?} kB after a second, $peak_kb kB at the end"
  failures=$((failures + 1))
fi

[[ $failures -eq 0 ]] && echo PASS
exit $((failures > 0))
