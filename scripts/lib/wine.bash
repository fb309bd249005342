# shellcheck shell=bash
# Wine for the scripts that run the Windows build on Linux: the tests under
# Wine (tests/windows/), the Windows measurement (scripts/perf/windows.sh) and
# the check of the Windows libraries (scripts/thirdparty/windows.bash). Each
# gets a Wine prefix of its own, set up here in one way. Named .bash: it is
# sourced, not run.

# shellcheck source=common.bash
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

# Debian's wine64 package keeps the loader and the server off the PATH.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

# make_wine_prefix FOLDER: a new Wine prefix in FOLDER (6 to 15 s), with
# wineboot's output in FOLDER.log. The server is waited for: it writes the
# registry out only when it ends, so a prefix is only whole, and fit to copy,
# after that. Wine's .NET and web components (mscoree, mshtml) are left out:
# it would offer to download them, and no program of ours needs them.
make_wine_prefix() {
  need "$wine" "$wineserver"
  WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" timeout 180 "$wine" wineboot -i >"$1.log" 2>&1 &&
    WINEPREFIX=$1 timeout 60 "$wineserver" -w
}

# copy_wine_prefix FROM TO: a copy of a whole prefix in a fraction of a
# second. The system's DLLs (system32 and winsxs, some 670 of its 690 MB),
# which Wine only reads, are hard links to FROM's; the rest, the registry
# among it, are copies of their own.
copy_wine_prefix() {
  local from=$1 to=$2 shared=(drive_c/windows/system32 drive_c/windows/winsxs) part
  mkdir -p "$to" || return 1
  tar -C "$from" "${shared[@]/#/--exclude=./}" -cf - . | tar -C "$to" -xf - || return 1
  for part in "${shared[@]}"; do cp -al "$from/$part" "$to/$part" || return 1; done
}

# use_wine FOLDER [FROM]: FOLDER becomes the script's Wine prefix, exported
# with Wine's debugging output and its .NET and web components off: a copy
# of prefix FROM when one is given, a new prefix otherwise (wineboot's
# output goes to standard error when that fails). Wine's server, and
# whatever still runs in the prefix, end when the script does (common.bash's
# make_work must have run).
use_wine() {
  local folder=$1 from=${2:-}
  export WINEPREFIX=$folder WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  at_exit end_wine
  if [[ -n $from ]]; then
    copy_wine_prefix "$from" "$folder"
  else
    make_wine_prefix "$folder" || { cat "$folder.log" >&2; return 1; }
  fi
}

# Ends Wine's server of the exported prefix and every program still running
# in it, and waits for them.
end_wine() {
  "$wineserver" -k 2>/dev/null
  "$wineserver" -w 2>/dev/null
}
