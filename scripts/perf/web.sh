#!/usr/bin/env bash
# The browser build's figures, in headless Chromium (compositing in
# software, SwiftShader) from a loopback server (scripts/perf/web.py does the
# measuring):
# - the download: every file the page asks for, compressed with gzip -9,
#   each and in all (budget under 4 MB);
# - navigation to the first drawn title frame, median of LOADS loads
#   (default 5), each in a new browser with a new profile (budget 1.5 s);
# - the same on a first visit over a slow connection (the browser's network
#   emulation, from a server that compresses with gzip as static hosts do):
#   4 Mbit/s with 100 ms round trips (budget 4 s), and 1.6 Mbit/s with
#   150 ms;
# - CPU of all of Chromium's processes over 10 s on the title and 10 s of
#   play, as percent of one core, with the load average.
#
#   bash scripts/perf/web.sh [LOADS]
#
# The build is scripts/web.sh's in build/web, made first, unless
# TESSELLUX_WEB_BUILD names a folder already built (the page in it or in
# its web/ folder).
source "$(dirname "$0")/lib.bash"
need python3 chromium
loads=${1:-5}
if [[ -n ${TESSELLUX_WEB_BUILD:-} ]]; then
  web_build=$TESSELLUX_WEB_BUILD
else
  web_build=$root/build/web
  bash "$root/scripts/web.sh" "$web_build" >"$work/build.log" 2>&1 ||
    { tail -n 30 "$work/build.log"; die "scripts/web.sh could not build $web_build"; }
fi
# The page is in the build folder or in its web/ folder.
page=$web_build/web
[[ -f $page/tessellux.js ]] || page=$web_build
[[ -f $page/tessellux.js ]] || die "neither $web_build nor its web/ holds tessellux.js (make it with scripts/web.sh)"

echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
python3 "$root/scripts/perf/web.py" "$page" "$loads"
# The Timeline's steps against the page's audio clock (tests/web/beat.py).
echo "beat: load average $(cut -d' ' -f1-3 /proc/loadavg)"
python3 "$root/tests/web/beat.py" "$page"
