#!/bin/bash
# Installs what is missing, checks the format, builds the game and runs every
# test: the plain build (with the window under Xvfb, a smoke run of the
# benchmarks and the package check), the same under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a clang build that fuzzes the rules for
# about a minute. The builds are the presets of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")"

./tools/install-deps.sh
./tools/check-format.sh

jobs=$(nproc)

run_suite() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  # The window tests need a real X server.
  xvfb-run -a -s "-screen 0 1600x1000x24" \
    env QT_QPA_PLATFORM=xcb ctest --preset "$preset" -j "$jobs"
}

run_suite plain

# Benchmarks once, briefly: they must still run; no figure is checked here.
./bench/run build --rounds 1 --callgrind-runs 1
build/bench/rules_bench --benchmark_min_time=0.01
build/bench/picture_bench --benchmark_min_time=0.01

./packaging/check.sh build

run_suite asan

run_suite fuzz
./tests/fuzz/run.sh build-fuzz 60
