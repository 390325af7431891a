#!/bin/bash
# Builds the game as a distribution's package build does and checks what it
# installs: no tests (so neither Qt Test nor GoogleTest nor Google Benchmark),
# build type None, Debian's flags from dpkg-buildflags with all hardening
# (fortify, stack protector, -z relro -z now; PIE is the compiler's default),
# installed under /usr into a staging folder (DESTDIR) and checked there by
# check-installed.sh. packaging/check.sh then makes the packages from the same
# tree.
# Usage: packaging/distro-build.sh BUILD_DIR   (configured afresh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
checking="distribution build"
# shellcheck source=lib.sh source-path=SCRIPTDIR
. "$here/lib.sh"

[ $# -eq 1 ] || fail "usage: $0 BUILD_DIR"
source=$(dirname "$here")
mkdir -p "$1"
build=$(cd "$1" && pwd)
stage=$build/staging

need_tools dpkg-buildflags cmake c++

# dpkg-buildflags maps the source folder to "." in the debug information, as
# it does for a package built from its own folder.
cd "$source"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake reads CXXFLAGS and LDFLAGS but not CPPFLAGS (where _FORTIFY_SOURCE
# is): debhelper adds them to CXXFLAGS, and so does this build.
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
echo "CXXFLAGS=$CXXFLAGS"
echo "LDFLAGS=$LDFLAGS"

# --fresh: the flags are read only when the cache is first made.
cmake --fresh --no-warn-unused-cli -S "$source" -B "$build" \
  -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON ||
  fail "cannot configure without the test frameworks"
cmake --build "$build" -j "$(nproc)" || fail "cannot build"
rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" >/dev/null || fail "cannot install into $stage"

# The game needs Qt Widgets and libjpeg; Qt's test module is not even looked for.
if grep -F Qt6Test "$build/CMakeCache.txt"; then
  fail "the cache of a build without tests names Qt Test"
fi

"$here/check-installed.sh" "$stage" || fail "the staged tree is not right"
# And the check refuses a tree built without each hardening or missing a file.
"$here/check-installed-refuses.sh" "$stage" ||
  fail "the installed files check passes a tree it must refuse"
echo "distribution build passed: $build, staged in $stage"
