#!/bin/bash
# Fuzzes the number parser and the game for about SECONDS in all, half each.
# Usage: tests/fuzz/run.sh BUILD_DIR SECONDS
# A crash or a rule broken is left in BUILD_DIR/fuzz-artifacts/ and the script
# exits non-zero; replay it as README.md shows.
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build=$(cd "$1" && pwd) || exit 2
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

each=$(( seconds / 2 ))
[ "$each" -ge 1 ] || each=1
failed=0
for fuzzer in text_to_int game; do
  binary=$build/tests/fuzz/${fuzzer}_fuzz
  [ -x "$binary" ] || binary=$build/fuzz/${fuzzer}_fuzz
  if [ ! -x "$binary" ]; then
    echo "$fuzzer: no ${fuzzer}_fuzz under $build (a clang build is needed)" >&2
    failed=1
    continue
  fi
  # A copy, so the committed seeds stay as they are.
  cp -r "$here/corpus/$fuzzer" "$work/$fuzzer"
  log=$work/$fuzzer.log
  "$binary" -max_total_time="$each" -max_len=512 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$fuzzer-" "$work/$fuzzer" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "$fuzzer: ${runs:-?} executions in about ${each}s, exit $status"
  if [ "$status" -ne 0 ]; then
    failed=1
    grep -E 'MISMATCH|RULE BROKEN|ERROR|SUMMARY|Test unit written' "$log" | head -20
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "fuzzing failed; artifacts in $artifacts" >&2
  ls -l "$artifacts" >&2
fi
exit "$failed"
