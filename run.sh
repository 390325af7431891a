#!/bin/bash
# Installs what is missing, builds the game and starts it; with --web, builds
# the game for the web and serves it on 127.0.0.1 for a browser.
set -euo pipefail
cd "$(dirname "$0")"

./tools/install-deps.sh
if [ "${1:-}" = --web ]; then
  shift
  ./packaging/web/build.sh --target web_folder
  exec ./packaging/web/serve.py build-web/web "$@"
fi
cmake --preset plain >/dev/null
cmake --build --preset plain -j "$(nproc)" --target Drobi
exec ./build/window/Drobi "$@"
