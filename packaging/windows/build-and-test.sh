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
# A screen that holds the window twice as dense (dense_screen_test): Windows
# keeps a window within the screen, where X lets it run over the edge.
xvfb-run -a -s "-screen 0 2560x1440x24" ctest --preset windows -j "$jobs"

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
