#!/usr/bin/env bash
# Checks the Debian package made from a build folder the way Debian checks
# its own: CPack makes it in a temporary folder, lintian looks at it (any
# error or warning fails; the informational notes are shown too) and
# appstreamcli validates the AppStream metainfo it carries. Part of the test
# command (CTest's package.lint); lintian, dpkg-dev and appstream come with
# `scripts/deps.sh --tests`.
#
# Usage: scripts/lint-package.sh BUILD-FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)

say() { echo "lint-package: $*"; }
for tool in lintian:lintian appstreamcli:appstream; do
  command -v "${tool%%:*}" >/dev/null || { say "FAIL: ${tool%%:*} is missing (package ${tool#*:})"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; say "FAIL: cpack failed"; exit 1; }
package=$(ls "$work"/tessellux_*.deb)
say "$(basename "$package")"

failed=0
lintian --display-info --fail-on error,warning "$package" || { failed=1; say "FAIL: lintian reports the errors or warnings above"; }

dpkg-deb -x "$package" "$work/root"
metainfo=$(find "$work/root/usr/share/metainfo" -name '*.metainfo.xml')
[[ -n $metainfo ]] || { failed=1; say "FAIL: no AppStream metainfo in the package"; }
for file in $metainfo; do
  appstreamcli validate --no-net "$file" || { failed=1; say "FAIL: appstreamcli rejects $(basename "$file")"; }
done

((failed == 0)) && say "PASS"
exit "$failed"
