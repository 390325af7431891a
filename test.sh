#!/bin/bash
# Installs what is missing, checks the format, builds the game and runs every
# test: the plain build (with the window under Xvfb and a smoke run of the
# benchmarks), the same on the other Debian release, a distribution's build
# without tests and its packages (on both releases, and the older release's
# .deb on the newer one), the game and its tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, a clang build that fuzzes the rules for about a
# minute, the game for Windows with its tests, installer and zip under Wine,
# and the game for the web played in headless Chromium. The test builds are
# the presets of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")"

# Each step says how long it took.
timed() {
  local started=$SECONDS
  "$@"
  echo "test.sh: $* took $((SECONDS - started)) s"
}

timed ./tools/install-deps.sh
timed ./tools/check-format.sh

jobs=$(nproc)

# Qt for MinGW and Qt for the web, the longest steps of a first run, build
# (or are found in their caches) in the background at the lowest priority, on
# the cores the Linux suites leave idle while their tests wait on windows,
# buses and Orca: each on its build's Debian release, in its root if that is
# the other one. Qt for MinGW comes first, Qt for the web once it has ended
# (told through a pipe), so that on a first run the Windows step, the longer,
# runs while the web's Qt builds. Each runs in a process group of its own,
# ended with this script, but in the same session: the kernel weighs nice
# only among one session's processes.
qt_turn=$(mktemp -u)
mkfifo "$qt_turn"
set -m
# shellcheck disable=SC2016 # expanded by the inner shells
nice -n 19 bash -c './packaging/windows/build-deps.sh; built=$?; echo >"$0"; exit "$built"' "$qt_turn" >/dev/null &
windows_deps=$!
# shellcheck disable=SC2016
nice -n 19 bash -c 'read -r <"$0"; rm -f "$0"; exec ./packaging/web/build-deps.sh' "$qt_turn" >/dev/null &
web_deps=$!
set +m
trap 'kill -- -"$windows_deps" -"$web_deps" 2>/dev/null || true; rm -f "$qt_turn"' EXIT

run_suite() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  # The window tests need a real X server.
  xvfb-run -a -s "-screen 0 1600x1000x24" \
    env QT_QPA_PLATFORM=xcb ctest --preset "$preset" -j "$jobs"
}

timed run_suite plain

# Benchmarks once, briefly: they must still run; no figure is checked here.
timed ./bench/run build --rounds 1 --callgrind-runs 1
build/bench/rules_bench --benchmark_min_time=0.01
build/bench/picture_bench --benchmark_min_time=0.01

# The plain suite again on the other first-class Debian release (Qt 6.8 on
# Debian 12), in a root made from the Debian archive.
timed ./tools/other-release.sh
# The distribution build and its packages there too, and the older release's
# .deb installed and played on the newer release.
timed ./packaging/other-release-packages.sh build-distro

# The game as a distribution builds it (no tests, Debian's hardening flags),
# staged and checked, then its .deb and RPM made, linted and installed.
timed ./packaging/distro-build.sh build-distro
timed ./packaging/check.sh build-distro

timed run_suite asan

timed run_suite fuzz
timed ./tests/fuzz/run.sh build-fuzz 60

# The game for Windows, cross-built once Qt for MinGW is there, its tests under
# Wine, its installer and zip made, checked and played under Wine. On a first
# run Qt for the web builds meanwhile.
timed wait "$windows_deps"
timed ./packaging/windows/build-and-test.sh

# The game for the web, built once Qt for the web is there, and played in
# headless Chromium from the folder a web server serves.
timed wait "$web_deps"
timed ./packaging/web/build-and-test.sh
