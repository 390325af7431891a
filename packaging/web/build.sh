#!/bin/bash
# Builds the game's web folder, build-web/web, and the web benchmark's,
# build-web/web-bench: Qt and libjpeg-turbo for WebAssembly first (once per
# machine, build-deps.sh), then the web preset, on the web build's Debian
# release (../in-build-release.sh). Arguments go to the build (--target
# web_folder: the game's folder alone). JOBS sets the builds' parallelism.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
# shellcheck source=../../tools/releases.sh
. tools/releases.sh
[ "$this_release" = "$web_release" ] || exec "$here/../in-build-release.sh" web "$here/build.sh" "$@"
jobs=${JOBS:-$(nproc)}
# The preset reads where Qt for the web is from the environment.
DROBI_WEB_PREFIX=$(JOBS=$jobs "$here/build-deps.sh")
export DROBI_WEB_PREFIX
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" "$@"
