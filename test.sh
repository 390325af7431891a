#!/bin/bash
# Installs what is missing, builds the game and runs every test: a plain build
# (with the window under Xvfb, a smoke run of the benchmarks and the package
# check), the same with AddressSanitizer and UndefinedBehaviorSanitizer, and
# a clang build that fuzzes the rules for about a minute.
set -euo pipefail
cd "$(dirname "$0")"

./tools/install-deps.sh

jobs=$(nproc)
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# Qt's and the system libraries' own leaks are theirs, not the game's.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1"

run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  # The window tests need a real X server.
  xvfb-run -a -s "-screen 0 1600x1000x24" \
    env QT_QPA_PLATFORM=xcb ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_suite build

# Benchmarks once, briefly: they must still run; no figure is checked here.
./bench/run build --rounds 1 --callgrind-runs 1
build/bench/rules_bench --benchmark_min_time=0.01
build/bench/picture_bench --benchmark_min_time=0.01

./packaging/check.sh build

run_suite build-asan -DDROBI_BENCH=OFF -DCMAKE_CXX_FLAGS="$sanitizers"

run_suite build-fuzz -DDROBI_WINDOW=OFF -DDROBI_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$sanitizers"
./tests/fuzz/run.sh build-fuzz 60
