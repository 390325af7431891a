#!/bin/bash
# The game for Windows from this tree: Qt, libjpeg-turbo and GoogleTest for
# MinGW-w64 (built once per machine, build-deps.sh), the windows preset built
# and its tests run under Wine on Xvfb (the fonts test once more without the
# faces the game carries), the installer and the zip made, the
# DLLs they ship checked, both played under Wine (install-test.sh), and the
# first frame measured under Wine (bench/run --wine), all on the Windows
# build's Debian release (in-windows-release.sh).
# Leaves Drobi-VERSION-win64.exe and .zip in build-windows.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
# shellcheck source=../../tools/releases.sh
. tools/releases.sh
[ "$this_release" = "$windows_release" ] || exec "$here/in-windows-release.sh" "$here/build-and-test.sh"
build=build-windows
jobs=$(nproc)

checking="the Windows build"
# shellcheck source=../lib.sh
. "$here/../lib.sh"
load_facts
# The Linux programs that play the game's window as a player would
# (play-game.sh), built alone against this release's Qt.
linux_tools=$build/linux-tools
cmake -S . -B "$linux_tools" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDROBI_BENCH=OFF >/dev/null
cmake --build "$linux_tools" -j "$jobs" --target x_client layout_place rules_figures
# Qt and the rest for MinGW: the preset reads where from the environment.
DROBI_MINGW_PREFIX=$("$here/build-deps.sh")
export DROBI_MINGW_PREFIX
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
# One Wine server for all the tests, on their X server, with Wine's own
# services started in it apart from ctest: the first program of a new server
# starts them, and they would hold that test's output open, so ctest would
# wait for them to end. The screen holds the window twice as dense
# (dense_screen_test): Windows keeps a window within the screen, where X lets
# it run over the edge.
prefix=$PWD/$build/wine-prefix
"$here/again-after-loader-fault.sh" "$here/wine-run.sh" --prefix "$prefix" wineboot </dev/null >/dev/null 2>&1
"$here/wine-run.sh" --prefix "$prefix" --server -w
trap '"$here/wine-run.sh" --prefix "$prefix" --server -k 2>/dev/null || true' EXIT
xvfb-run -a -s "-screen 0 2560x1440x24" bash -c '
  set -e
  "$1" --prefix "$3" --server -p </dev/null >/dev/null 2>&1
  "$0" "$1" --prefix "$3" wineboot </dev/null >/dev/null 2>&1
  ctest --preset windows -j "$2" && code=0 || code=$?
  "$1" --prefix "$3" --server -k || true
  exit $code' "$here/again-after-loader-fault.sh" "$here/wine-run.sh" "$jobs" "$prefix"

# The game as a Windows screen reader reads it, through UI Automation.
xvfb-run -a -s "-screen 0 1600x1000x24" \
  tests/window/uia/uia_play.py --build "$build" --linux-tools "$linux_tools" --title "$title"

# The window on a Windows that has none of the faces the game carries.
xvfb-run -a -s "-screen 0 1600x1000x24" "$here/fonts-missing-test.sh" "$build"

(cd "$build" && cpack >/dev/null)
package=Drobi-$version-win64
ls -l "$build/$package.exe" "$build/$package.zip"

# The zip as a player unpacks it: the plugins the game loads are in it, and
# every DLL its programs import is in it or is Windows' own (dlls.cmake), by
# the same walk of the imports that chose what to ship.
rm -rf "$build/package-test"
mkdir -p "$build/package-test"
(cd "$build/package-test" && cmake -E tar xf "../$package.zip")
unzipped=$build/package-test/$package
plugins=$(paste -sd ';' "$build/packaging/windows/plugins.txt")
check_dlls() { cmake -DFOLDER="$1" -DPLUGINS="$plugins" -P "$here/check-dlls.cmake"; }
check_dlls "$unzipped"
# ... and the same check refuses, naming it, the folder without any one of
# them ...
lacking=$build/package-test/lacking
refused() {
  local dll=$1 said
  if said=$(check_dlls "$lacking" 2>&1); then
    fail "the DLL check passed a folder without $dll"
  fi
  grep -qiF "$(basename "$dll")" <<<"$said" || fail "the DLL check refused the folder without $dll for another reason: $said"
}
mapfile -t shipped < <(cd "$unzipped" && find . -iname '*.dll' | sort)
[ ${#shipped[@]} -gt 0 ] || fail "the zip holds no DLL"
for dll in "${shipped[@]}"; do
  rm -rf "$lacking" && cp -r "$unzipped" "$lacking" && rm "$lacking/$dll"
  refused "$dll"
done
# ... and a folder with a DLL that imports one Windows lacks, though Wine
# has it among its own: the Visual C++ 2013 runtime.
rm -rf "$lacking" && cp -r "$unzipped" "$lacking" && cp "$build/packaging/windows/imports_msvcr120.dll" "$lacking/"
refused msvcr120.dll
rm -rf "$lacking"
echo "the DLL check refuses the folder without any one of its ${#shipped[@]} DLLs, and an import of msvcr120.dll"

xvfb-run -a -s "-screen 0 1600x1000x24" \
  "$here/install-test.sh" "$linux_tools/tests/window/shared/x_client" "$linux_tools/tools/layout_place" \
  "$build/$package.exe" "$build/package-test/$package"

# The game's first frame under Wine against a bare Qt window built by the same
# toolchain and Qt, once: it must still run; no figure is checked here.
bench/run "$build" --wine --rounds 1
