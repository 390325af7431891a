#!/bin/bash
# Installs what the game's build, tests, benchmarks and packages use, if missing:
# for Linux, on the Windows build's release for that build (MinGW-w64, Wine,
# NSIS), and on the web build's release for that one (emscripten, Chromium).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
updated=0
install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  if [ "$updated" -eq 0 ]; then
    $sudo apt-get update -qq
    updated=1
  fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# CMake first: it reads the font packages and Qt's translations' package from
# packaging/facts.cmake.
install_missing cmake
checking="the set-up"
# shellcheck source=../packaging/lib.sh
. "$root/packaging/lib.sh"
load_facts

# shellcheck source=releases.sh
. "$root/tools/releases.sh"
[ -n "${release_packages[$this_release]+set}" ] ||
  fail "Debian ${this_release:-of an unknown release} is not one of: ${!release_packages[*]}"
read -ra this_release_packages <<<"${release_packages[$this_release]}"
# The game for Windows is built and run on one release (tools/releases.sh):
# the other release reaches its tools in a root of that release.
windows_packages=()
if [ "$this_release" = "$windows_release" ]; then
  windows_packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    ninja-build icoutils wine64 nsis)
fi
web_packages=()
if [ "$this_release" = "$web_release" ]; then
  web_packages=(emscripten ninja-build chromium-headless-shell python3)
fi

install_missing \
  build-essential pkg-config libfontconfig-dev \
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev \
  libjpeg62-turbo-dev libjpeg-turbo-progs \
  libgtest-dev libgmock-dev libbenchmark-dev \
  xvfb xauth x11-utils libx11-dev libxtst-dev \
  valgrind clang "$formatter" \
  desktop-file-utils appstream dpkg-dev lintian man-db \
  rpm rpmlint cpio hunspell-en-us aspell-ru \
  weston qt6-wayland \
  dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 \
  orca speech-dispatcher locales mmdebstrap \
  "${this_release_packages[@]}" "${windows_packages[@]}" "${web_packages[@]}" "${drobi_font_packages[@]}" "${drobi_qt_translation_package[@]}"

# The screen-reader tests hear Orca in a pupil's Russian session.
pupil_locale=ru_RU.UTF-8
if ! locale -a | grep -qix "${pupil_locale/UTF-8/utf8}"; then
  echo "generating the locale $pupil_locale"
  $sudo sed -i -E "s/^# *($pupil_locale UTF-8)\$/\1/" /etc/locale.gen
  grep -qx "$pupil_locale UTF-8" /etc/locale.gen || echo "$pupil_locale UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen
fi
