#!/bin/bash
# Builds what Debian lacks for MinGW-w64 from Debian's own source packages:
# Qt (qtbase, shared), libjpeg-turbo and GoogleTest (both static), into a
# per-machine cache outside the tree. Nothing prebuilt is downloaded.
#
#   build-deps.sh                 builds, or reuses, and prints the prefix
#   build-deps.sh --print-prefix  prints the prefix if it is built, else fails
#
# It runs on the Windows build's Debian release (in-windows-release.sh), and
# the sources are the same versions as that release's Qt, libjpeg-turbo and
# GoogleTest packages (Qt's tools come from its qt6-base-dev-tools), so the
# cache is keyed by those versions, the options below, the recipe's number
# the toolchain file and Qt's patches: it is reused while they are unchanged
# and rebuilt when they change.
# DROBI_MINGW_CACHE moves the cache; JOBS sets the build's parallelism.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../tools/releases.sh
. "$here/../../tools/releases.sh"
[ "$this_release" = "$windows_release" ] || exec "$here/in-windows-release.sh" "$here/build-deps.sh" "$@"
cache=${DROBI_MINGW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/drobi-mingw}
jobs=${JOBS:-$(nproc)}

# shellcheck source=../debian-source.sh
. "$here/../debian-source.sh"
sources=("$(source_of qt6-base-dev)" "$(source_of libjpeg62-turbo-dev)" "$(source_of libgtest-dev)")

# Windows Qt has what the game and its tests use and nothing else: Core,
# Gui, Widgets and Test, the Windows platform plugin with UI Automation, the
# Fusion style, with its own bundled libraries, never the host's. The game
# draws in Fusion always, so no other style is built; it shows no dialog but
# the message box, and its widgets are labels, line edits, push buttons, the
# combo box, the table and the context menu. Debian's source leaves out
# src/3rdparty/wintab, so no tablet events (the game is played with mouse
# and keys); without OpenGL, dynamic GL goes too, or the platform plugin
# still reaches for it. Text is drawn by GDI: without Direct2D, Gui has
# neither DirectWrite's font engine nor its database (qt-patches/). Each
# switch below changes the cache key: settle the list from the configure
# summary (build/qt.log) before a change.
qt_off=(
  # modules and system parts
  network sql dbus opengl printsupport concurrent xml vulkan pkg_config
  tabletevent dynamicgl direct2d sessionmanager systemtrayicon
  system_zlib system_png system_freetype system_harfbuzz system_pcre2 system_doubleconversion
  # image and text formats the game never reads or writes
  jpeg gif ico imageformat_ppm imageformat_xbm
  pdf textodfwriter textmarkdownreader textmarkdownwriter
  # styles: Fusion only
  style_windows style_windowsvista style_windows11 style_stylesheet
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
  sharedmemory systemsemaphore
)
# Qt is optimised for size (-Os): a smaller download for a game whose every
# frame is a few labels, and a third less compile time than -O2. A unity
# build (Qt's own batches of 32 sources per compiler run; Gui stays file by
# file, as Qt keeps it on Windows) takes a third less again: 37 CPU-minutes
# rather than 55.
qt_options=(
  -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON
  -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_UNITY_BUILD=ON
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++
)
for feature in "${qt_off[@]}"; do qt_options+=("-DFEATURE_$feature=OFF"); done
jpeg_options=(-DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF)
gtest_options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=OFF)

key=$({
  printf '%s\n' "${sources[@]}" "${qt_options[@]}" "${jpeg_options[@]}" "${gtest_options[@]}"
  echo "recipe 3"  # raise when the steps below change what is built
  cat "$here/toolchain.cmake" "$here"/qt-patches/*.patch
} | sha256sum | cut -c1-16)
cache_begin "$cache" "$key" "${1:-}" "${sources[@]}"
cmake_common=(-DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" -DDROBI_MINGW_PREFIX="$prefix")
log "building libjpeg-turbo"
cmake_build jpeg "$(ls -d "$dir"/src/libjpeg-turbo-*/)" "${jpeg_options[@]}"
log "building GoogleTest"
cmake_build gtest "$(ls -d "$dir"/src/googletest-*/)" "${gtest_options[@]}"
qt_source=$(ls -d "$dir"/src/qt6-base-*/)
# qt-patches/: where Qt's own code needs a feature the list above turns off;
# each applies once, to sources kept from a stopped build too.
for patch in "$here"/qt-patches/*.patch; do
  if patch -d "$qt_source" -p1 --dry-run -s -f <"$patch" >/dev/null; then
    patch -d "$qt_source" -p1 -s -f <"$patch"
  elif ! patch -d "$qt_source" -p1 --dry-run -s -f -R <"$patch" >/dev/null; then
    log "$(basename "$patch") does not apply to $qt_source"
    exit 1
  fi
done
log "building Qt (about 560 steps; log in $dir/build/qt.log)"
TIMEFORMAT='build-deps: Qt built in %0R s (CPU: %0U s user, %0S s system)'
time cmake_build qt "$qt_source" "${qt_options[@]}"
cache_end
