#!/bin/bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"

./tools/install-deps.sh
cmake --preset plain >/dev/null
cmake --build --preset plain -j "$(nproc)" --target Drobi
exec ./build/window/Drobi "$@"
