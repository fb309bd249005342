#!/usr/bin/env bash
# The replay tool's command line and script errors: exit code 2, a message
# that names the problem (and the line), and no JSON for frames after a bad line.
set -uo pipefail
replay=$1 root=$2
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

[[ $failures -eq 0 ]] && echo PASS
exit $((failures > 0))
