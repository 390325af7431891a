#!/bin/bash
# Checks the game's menu entry and software centre entry, then builds the
# Debian package, installs it, starts the installed game under Xvfb, looks
# for its window and removes the package again.
# Usage: packaging/check.sh BUILD_DIR   (a configured build of this tree)
set -euo pipefail

fail() {
  echo "packaging check FAILED: $*" >&2
  exit 1
}

[ $# -eq 1 ] || fail "usage: $0 BUILD_DIR"
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$1/CMakeCache.txt" ] || fail "$1 is not a configured build directory"
build=$(cd "$1" && pwd)

id=io.github.drobi.drobi
title="Сокращение дробей"
sizes=(16 22 24 32 48 64 128 256)
export LC_ALL=C.UTF-8

for tool in desktop-file-validate appstreamcli dpkg-shlibdeps dpkg-deb cpack \
  apt-get xvfb-run xauth xwininfo; do
  command -v "$tool" >/dev/null || fail "$tool is missing (run tools/install-deps.sh)"
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# --- The files in the tree ---
echo "== desktop-file-validate"
out=$(desktop-file-validate "$here/$id.desktop" 2>&1) || fail "desktop file: $out"
# Hints are allowed (two main categories); errors and warnings are not.
if grep -Eq ': (error|warning):' <<<"$out"; then fail "desktop file: $out"; fi
[ -z "$out" ] || echo "$out"

echo "== appstreamcli validate"
appstreamcli validate --no-net --pedantic "$here/$id.metainfo.xml" ||
  fail "metainfo does not validate"

grep -qx "Exec=Drobi" "$here/$id.desktop" || fail "desktop file does not start Drobi"
grep -qx "Icon=$id" "$here/$id.desktop" || fail "desktop file does not name the icon $id"
grep -qx "Name\[ru\]=$title" "$here/$id.desktop" || fail "desktop file has no Russian name"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$here/$id.metainfo.xml" ||
  fail "metainfo does not launch $id.desktop"

# The release in the metainfo is the project's version.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
grep -q "<release version=\"$version\"" "$here/$id.metainfo.xml" ||
  fail "metainfo has no release entry for version $version"

# Each committed PNG has the size of its folder (bytes 16..23 of a PNG: width, height).
for size in "${sizes[@]}"; do
  png="$here/icons/${size}x${size}/$id.png"
  [ -f "$png" ] || fail "missing icon $png"
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  read -r w h < <(od -An -j16 -N8 -tu1 "$png" |
    awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$png is ${w}x${h}, not ${size}x${size}"
done

# --- The package ---
echo "== building the package"
rm -f "$build"/drobi_*.deb
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB) || fail "cpack failed"
debs=("$build"/drobi_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one drobi_*.deb in $build"
deb=${debs[0]}
echo "built $deb"
dpkg-deb -I "$deb"

depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 libc6 qt6-qpa-plugins fonts-wine fonts-paratype \
  fonts-yanone-kaffeesatz fonts-dejavu-core; do
  grep -Eq "(^|, )$need( |,|$)" <<<"$depends" || fail "package does not depend on $need: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "package section is not games"
[ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "package version is not $version-1"

bin=/usr/bin/Drobi
wanted=(
  "$bin"
  "/usr/share/applications/$id.desktop"
  "/usr/share/metainfo/$id.metainfo.xml"
  "/usr/share/icons/hicolor/scalable/apps/$id.svg"
)
for size in "${sizes[@]}"; do
  wanted+=("/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\.||')
for file in "${wanted[@]}"; do
  grep -qxF "$file" <<<"$contents" || fail "package does not hold $file"
done

# --- Install, start, remove ---
installed=0
cleanup() {
  if [ "$installed" -eq 1 ]; then
    echo "== removing drobi"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq drobi >/dev/null || true
  fi
}
trap cleanup EXIT

if dpkg-query -W -f='${Status}' drobi 2>/dev/null | grep -q "ok installed"; then
  echo "drobi was already installed; removing it first"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq drobi >/dev/null
fi

echo "== installing $deb"
installed=1
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$deb" ||
  fail "apt-get could not install $deb"
dpkg-query -W -f='${Status}' drobi | grep -q "ok installed" || fail "drobi is not installed"

for file in "${wanted[@]}"; do
  [ -f "$file" ] || fail "installed package lacks $file"
done
[ -x "$bin" ] || fail "$bin is not executable"
[ "$(command -v Drobi)" = "$bin" ] || fail "Drobi on PATH is not $bin"
desktop-file-validate "/usr/share/applications/$id.desktop" >/dev/null ||
  fail "installed desktop file does not validate"
appstreamcli validate --no-net --pedantic "/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "installed metainfo does not validate"

echo "== starting $bin under Xvfb"
# Runs inside xvfb-run: start the game, wait for its mapped window, stop it.
probe='
  "$1" >"$3" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "the game exited before showing its window" >&2
      exit 2
    fi
    window=$(xwininfo -root -tree | grep -F "\"$2\"" | awk "{ print \$1 }" | head -n 1)
    if [ -n "$window" ] && xwininfo -id "$window" | grep -q "Map State: IsViewable"; then
      echo "window $window \"$2\" is shown"
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      exit 0
    fi
    sleep 0.2
  done
  echo "no shown window named \"$2\" within 20 seconds" >&2
  kill "$pid" 2>/dev/null || true
  exit 3
'
log=$(mktemp)
status=0
(cd / && env QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1600x1000x24" bash -c "$probe" probe "$bin" "$title" "$log") ||
  status=$?
if [ "$status" -ne 0 ]; then
  echo "--- game output:" >&2
  cat "$log" >&2
  rm -f "$log"
  fail "the installed game did not show its window"
fi
rm -f "$log"

cleanup
installed=0
dpkg-query -W -f='${Status}' drobi 2>/dev/null | grep -q "ok installed" && fail "drobi is still installed"
[ ! -e "$bin" ] || fail "$bin is still there after removal"
echo "packaging check passed"
