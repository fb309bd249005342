# shellcheck shell=bash
# Shared by the scripts and the test scripts: the tools a script needs,
# retrying a check, and a temporary folder removed on exit together with the
# Xvfb display and the game a script started. Named .bash: it is sourced, not
# run. It sets no shell options of its own.

# The Debian package that brings program $1 (for need's message).
package_of() {
  case $1 in
  Xvfb) echo xvfb ;;
  xwininfo | xprop) echo x11-utils ;;
  convert | import | identify | compare) echo imagemagick ;;
  oggenc) echo vorbis-tools ;;
  clang | clang++) echo clang ;;
  llvm-symbolizer) echo llvm ;;
  dpkg-shlibdeps) echo dpkg-dev ;;
  # Debian's Wine loader and server, off the PATH.
  /usr/lib/wine/wine64 | /usr/lib/wine/wineserver) echo wine64 ;;
  *) echo "$1" ;;
  esac
}

# need TOOL...: goes on when every TOOL is a program on the PATH; otherwise
# names each one missing with its Debian package and ends the script with
# exit code 1 (a cryptic failure further on would hide the cause).
need() {
  local tool missing=()
  for tool; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool (package $(package_of "$tool"))")
  done
  ((${#missing[@]} == 0)) && return 0
  echo "FAIL: $(basename "$0") needs ${missing[*]}, which is not installed;" \
    "bash scripts/test.sh (or scripts/deps.sh --tests) installs what the tests need" >&2
  exit 1
}

# eventually [--every SECONDS] [--for SECONDS] CHECK...: runs CHECK until it
# succeeds, every 0.2 s (--every) for at most 15 s (--for), not counting the
# time the checks take; fails when it never did.
eventually() {
  local every=0.2 limit=15 tries try
  while [[ ${1:-} == --every || ${1:-} == --for ]]; do
    if [[ $1 == --every ]]; then every=$2; else limit=$2; fi
    shift 2
  done
  tries=$(awk -v l="$limit" -v e="$every" 'BEGIN { printf "%d", l / e + 0.5 }')
  for ((try = 0; try < tries; try++)); do
    "$@" && return 0
    sleep "$every"
  done
  return 1
}

# Ends process $1 (started by this script): asked first, forced after 2 s.
stop_process() {
  local pid=$1 tries
  kill "$pid" 2>/dev/null || return 0
  for ((tries = 0; tries < 40; tries++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -KILL "$pid" 2>/dev/null || true
  { wait "$pid"; } 2>/dev/null || true
}

# make_work [TEMPLATE]: makes the temporary folder `work` (mktemp's TEMPLATE,
# default in $TMPDIR) and, on exit, ends the processes game_pid and xvfb_pid
# (when set), runs the functions named with at_exit (last named first) and
# removes the folder, unless one of them emptied `work`. File systems
# mounted inside it are not followed.
make_work() {
  work=$(mktemp -d ${1:+"$1"})
  game_pid=
  xvfb_pid=
  exit_commands=()
  trap end_work EXIT
  # Stopped from outside, the script ends through the same clean-up.
  trap 'exit 1' INT TERM HUP
}
at_exit() { exit_commands+=("$1"); }
end_work() {
  local i
  [[ -n ${game_pid:-} ]] && stop_process "$game_pid"
  [[ -n ${xvfb_pid:-} ]] && stop_process "$xvfb_pid"
  for ((i = ${#exit_commands[@]} - 1; i >= 0; i--)); do "${exit_commands[i]}" || true; done
  [[ -z $work ]] || rm -rf --one-file-system "$work"
}
