#!/bin/bash
# The game for the web from this tree: the folder a web server serves
# (build-web/web, by build.sh), and the game played from it in
# headless Chromium through the DevTools protocol (tests/web/web_play.py),
# all on the web build's Debian release (../in-build-release.sh).
# Leaves the folder in build-web/web and the played page's picture in
# build-web/screenshot-web.png, then runs the first-frame benchmark once.
# JOBS sets the builds' parallelism.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
# shellcheck source=../../tools/releases.sh
. tools/releases.sh
[ "$this_release" = "$web_release" ] || exec "$here/../in-build-release.sh" web "$here/build-and-test.sh"
build="build-web"
jobs=${JOBS:-$(nproc)}

checking="the web build"
# shellcheck source=../lib.sh
. "$here/../lib.sh"
load_facts
need_tools emcc chromium-headless-shell python3
# Where the layout table places each control, for the play: layout_place,
# built alone against this release's Qt.
linux_tools=$build/linux-tools
cmake -S . -B "$linux_tools" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDROBI_BENCH=OFF >/dev/null
cmake --build "$linux_tools" -j "$jobs" --target layout_place
JOBS=$jobs "$here/build.sh"
echo "the web folder, $build/web:"
ls -l "$build/web"

# shellcheck disable=SC2154 # set by load_facts
tests/web/web_play.py --folder "$build/web" --layout-place "$linux_tools/tools/layout_place" --title "$title" \
  --screen-id "$drobi_web_screen_id" --screenshot "$build/screenshot-web.png"

# The first frame in the browser against a bare window's, once, briefly: it
# must still run; no figure is checked here.
bench/web_first_frame.py --folder "$build/web-bench" --game-folder "$build/web" --rounds 1
