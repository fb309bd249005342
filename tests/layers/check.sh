#!/usr/bin/env bash
# The source folders form layers, each built only on those below it:
#
#   core -> platform -> input -> rules -> draw -> field -> scenes -> program
#     -> store -> recording -> shell
#
# A file may include headers of its own folder and of the folders before it
# in that list, never of one after it. The rules (and the input they take)
# do not talk to the machine: from platform/ they may include GameKeys.h
# only, never Kit.h or a backend.
#
#   check.sh SRC_DIR          checks the tree; exit 1 and one line per fault
#   check.sh --self-test      also proves that a planted fault is caught
set -euo pipefail

layers=(core platform input rules draw field scenes program store recording shell)

rank() {
  local i
  for i in "${!layers[@]}"; do [[ ${layers[$i]} == "$1" ]] && { echo "$i"; return; }; done
  echo -1
}

check() {
  local src=$1 faults=0 file folder include target
  while IFS= read -r file; do
    folder=${file#"$src"/}
    folder=${folder%%/*}
    local own
    own=$(rank "$folder")
    if [[ $own -lt 0 ]]; then
      echo "$file: folder '$folder' is not in the list of layers"
      faults=$((faults + 1))
      continue
    fi
    while IFS= read -r include; do
      target=${include%%/*}
      [[ $target == "$include" ]] && continue  # a header of the same folder, by bare name
      local theirs
      theirs=$(rank "$target")
      [[ $theirs -lt 0 ]] && continue  # the standard library or a third-party header
      if [[ $theirs -gt $own ]]; then
        echo "$file includes $include: $folder/ may not build on $target/, which lies above it"
        faults=$((faults + 1))
      fi
      if [[ $folder == rules || $folder == input ]] && [[ $target == platform && $include != platform/GameKeys.h ]]; then
        echo "$file includes $include: the rules take their keys and numbers from their caller, not the machine"
        faults=$((faults + 1))
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
  [[ $faults -eq 0 ]]
}

if [[ ${1:-} == --self-test ]]; then
  src=$2
  check "$src" || exit 1
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/rules" "$scratch/scenes" "$scratch/platform"
  echo '#include "scenes/Scene.h"' > "$scratch/rules/Upward.h"
  echo '#include "platform/Kit.h"' > "$scratch/rules/Machine.h"
  echo '#include "rules/Game.h"' > "$scratch/scenes/Downward.h"
  output=$(check "$scratch" || true)
  grep -q "rules/Upward.h includes scenes/Scene.h" <<<"$output" || { echo "self-test: an upward include went unnoticed"; exit 1; }
  grep -q "rules/Machine.h includes platform/Kit.h" <<<"$output" || { echo "self-test: Kit.h in the rules went unnoticed"; exit 1; }
  grep -q "Downward" <<<"$output" && { echo "self-test: a downward include was refused"; exit 1; }
  echo "layers: every include points down"
  exit 0
fi
check "$1" && echo "layers: every include points down"
