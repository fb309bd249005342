#!/usr/bin/env bash
# The mix over a recorded game: the replay tool plays a key script (by
# default tests/replays/timeout.keys, a whole 50-sweep game of about 400 s
# that ends with the time running out) with the game's additions on, and
# mix.py mixes its sound calls offline from Data/ at the game's default
# volumes. Prints the music's peak, each effect's, the music's plus three
# times the loudest effect's (the worst three plays of one effect at once
# can reach), the whole game's peak, and the landing sound's level against
# the music's in its own octave band. tools/assets/README.md explains the
# method.
#
#   bash scripts/perf/mix.sh [KEYS]
#
# REPLAY_PROGRAM names a tessellux-replay already built (the release build's
# is built otherwise); DATA_ROOT the folder whose Data/ is measured (the
# repository's by default).
source "$(dirname "$0")/lib.bash"
here=$(cd "$(dirname "$0")" && pwd)
keys=${1:-$root/tests/replays/timeout.keys}
data_root=${DATA_ROOT:-$root}
if [[ -n ${REPLAY_PROGRAM:-} ]]; then
  replay=$REPLAY_PROGRAM
else
  build_targets tessellux-replay
  replay=$build/tessellux-replay
fi
for tool in oggdec lame; do
  command -v "$tool" >/dev/null || die "needs $tool (bash scripts/deps.sh --assets)"
done

# The script's own seed; the additions on, as a player hears the game.
args=$(sed -n 's/^# replay: //p' "$keys" | sed 's/--classic//; s/--draws//')
# shellcheck disable=SC2086
"$replay" "$keys" $args --root "$data_root" --out "$work/game.jsonl" || die "the replay tool failed on $keys"
echo "mix over $(basename "$keys") ($args), Data/ of $data_root:"
/usr/bin/python3 "$here/mix.py" "$data_root" "$work/game.jsonl"
