#!/bin/bash
# Fails when a C++ file of the tree is not as the formatter (.clang-format)
# writes it; with --fix, rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=releases.sh
. tools/releases.sh

files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find rules window tests bench tools -name '*.cpp' -o -name '*.h')
fi

if [ "${1:-}" = --fix ]; then
  "$formatter" -i "${files[@]}"
else
  "$formatter" --dry-run --Werror "${files[@]}"
fi
