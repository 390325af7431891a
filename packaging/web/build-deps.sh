#!/bin/bash
# Builds what Debian lacks for the web from Debian's own source packages, with
# Debian's emscripten: Qt (qtbase) and libjpeg-turbo, both static, into a
# per-machine cache outside the tree. Nothing prebuilt is downloaded.
#
#   build-deps.sh                 builds, or reuses, and prints the prefix
#   build-deps.sh --print-prefix  prints the prefix if it is built, else fails
#
# It runs on the web build's Debian release (../in-build-release.sh), and the
# sources are the same versions as that release's Qt and libjpeg-turbo
# packages (Qt's tools come from its qt6-base-dev-tools), so the cache is
# keyed by those versions, emscripten's, the options below, the recipe's
# number and the toolchain file: it is reused while they are unchanged and
# rebuilt when they change.
# DROBI_WEB_CACHE moves the cache; JOBS sets the build's parallelism.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../tools/releases.sh
. "$here/../../tools/releases.sh"
[ "$this_release" = "$web_release" ] || exec "$here/../in-build-release.sh" web "$here/build-deps.sh" "$@"
cache=${DROBI_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/drobi-web}
jobs=${JOBS:-$(nproc)}

# shellcheck source=../debian-source.sh
. "$here/../debian-source.sh"
sources=("$(source_of qt6-base-dev)" "$(source_of libjpeg62-turbo-dev)")
compiler=$(source_of emscripten)

# Web Qt has what the game uses and nothing else: Core, Gui and Widgets, the
# web's platform plugin, the Fusion style, with its own bundled libraries.
# A browser page has one thread here (threads would need the server to send
# cross-origin isolation headers, which a school's server may not). OpenGL
# stays: the platform plugin includes Qt OpenGL's headers, though widgets
# draw on the canvas without WebGL. The widgets off are those the Windows
# build leaves out too: the window shows no dialog but the message box.
qt_off=(
  # modules and system parts
  network sql dbus printsupport concurrent xml testlib thread
  sessionmanager systemtrayicon
  system_zlib system_png system_freetype system_harfbuzz system_pcre2 system_doubleconversion
  # image and text formats the game never reads or writes
  jpeg gif ico imageformat_ppm imageformat_xbm
  pdf textodfwriter textmarkdownreader textmarkdownwriter
  # widgets and dialogs the window has none of
  mainwindow dockwidget toolbar menubar statusbar mdiarea
  filedialog filesystemmodel colordialog fontdialog fontcombobox inputdialog progressdialog
  errormessage wizard splashscreen calendarwidget datetimeedit spinbox dial lcdnumber
  progressbar radiobutton groupbox formlayout commandlinkbutton toolbox tabbar tabwidget splitter
  graphicsview textbrowser syntaxhighlighter keysequenceedit
  treeview treewidget listwidget columnview datawidgetmapper fscompleter
  undocommand undostack undogroup undoview
  # calendars and models no control uses
  jalalicalendar islamiccivilcalendar hijricalendar transposeproxymodel concatenatetablesproxymodel
)
# Optimised for size (-Os): the page's download. A unity build (Qt's own
# batches of 32 sources per compiler run; Gui stays file by file, as Qt
# keeps it) takes a fifth less CPU time: 20 minutes rather than 25.
# Debian's Qt leaves its plugins out of find_package unless asked, and the
# web's platform plugin is linked into the game only when found so.
qt_options=(
  -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON
  -DBUILD_SHARED_LIBS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_UNITY_BUILD=ON
  -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF
)
for feature in "${qt_off[@]}"; do qt_options+=("-DFEATURE_$feature=OFF"); done
jpeg_options=(-DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF)

key=$({
  printf '%s\n' "${sources[@]}" "$compiler" "${qt_options[@]}" "${jpeg_options[@]}"
  echo "recipe 1" # raise when the steps below change what is built
  cat "$here/toolchain.cmake"
} | sha256sum | cut -c1-16)
cache_begin "$cache" "$key" "${1:-}" "${sources[@]}"
cmake_common=(-DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" -DDROBI_WEB_PREFIX="$prefix")
# Qt's configure finds emscripten, and checks its version, through EMSDK.
export EMSDK=/usr/share/emscripten
log "building libjpeg-turbo"
cmake_build jpeg "$(ls -d "$dir"/src/libjpeg-turbo-*/)" "${jpeg_options[@]}"
log "building Qt (about 520 steps; log in $dir/build/qt.log)"
TIMEFORMAT='build-deps: Qt built in %0R s (CPU: %0U s user, %0S s system)'
time cmake_build qt "$(ls -d "$dir"/src/qt6-base-*/)" "${qt_options[@]}"
cache_end
