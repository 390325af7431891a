#!/bin/bash
# The game for Windows from this tree: Qt, libjpeg-turbo and GoogleTest for
# MinGW-w64 (built once per machine, build-deps.sh), the windows preset built
# and its tests run under Wine on Xvfb, the installer and the zip made, the
# DLLs they ship checked, and both played under Wine (install-test.sh).
# Leaves Drobi-VERSION-win64.exe and .zip in build-windows.
# Usage: build-and-test.sh X_CLIENT LAYOUT_PLACE   (the plain build's tools)
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 X_CLIENT LAYOUT_PLACE" >&2
  exit 2
fi
x_client=$(realpath "$1")
layout_place=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
build=build-windows
jobs=$(nproc)

"$here/build-deps.sh" >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
# One Wine server for all the tests, on their X server, with Wine's own
# services started in it apart from ctest: the first program of a new server
# starts them, and they would hold that test's output open, so ctest would
# wait for them to end. The screen holds the window twice as dense
# (dense_screen_test): Windows keeps a window within the screen, where X lets
# it run over the edge.
prefix=$PWD/$build/wine-prefix
"$here/wine-run.sh" --prefix "$prefix" --again-after-loader-fault wineboot </dev/null >/dev/null 2>&1
WINEPREFIX=$prefix /usr/lib/wine/wineserver -w
trap 'WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
xvfb-run -a -s "-screen 0 2560x1440x24" env WINEPREFIX="$prefix" bash -c '
  set -e
  /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1
  "$0" --prefix "$WINEPREFIX" --again-after-loader-fault wineboot </dev/null >/dev/null 2>&1
  ctest --preset windows -j "$1" && code=0 || code=$?
  /usr/lib/wine/wineserver -k || true
  exit $code' "$here/wine-run.sh" "$jobs"

(cd "$build" && cpack >/dev/null)
eval "$(cmake -P packaging/facts.cmake)"
package=Drobi-${drobi_version[0]}-win64
ls -l "$build/$package.exe" "$build/$package.zip"

# The zip as a player unpacks it: whole, and the same files the installer has.
rm -rf "$build/package-test"
mkdir -p "$build/package-test"
(cd "$build/package-test" && cmake -E tar xf "../$package.zip")
"$here/check-imports.sh" x86_64-w64-mingw32-objdump "$build/package-test/$package"

xvfb-run -a -s "-screen 0 1600x1000x24" \
  "$here/install-test.sh" "$x_client" "$layout_place" "$build/$package.exe" "$build/package-test/$package"
