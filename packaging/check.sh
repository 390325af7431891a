#!/bin/bash
# Checks the game's menu entry, software centre entry and manual page, builds
# the Debian package and the RPM, lints both and compares their files, then
# installs the .deb, reads the installed manual page, starts the installed
# game under Xvfb, looks for its window and removes the package again.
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

export LC_ALL=C.UTF-8

for tool in desktop-file-validate appstreamcli dpkg-shlibdeps dpkg-deb cpack cmake \
  apt-get xvfb-run xauth xwininfo lintian rpmbuild rpm rpm2cpio cpio rpmlint man objcopy; do
  command -v "$tool" >/dev/null || fail "$tool is missing (run tools/install-deps.sh)"
done

facts=$(cmake -P "$here/facts.cmake") || fail "cannot read the game's facts from $here/facts.cmake"
eval "$facts"
id=${drobi_app_id[0]}
title=${drobi_title[0]}
license=${drobi_license[0]}
sizes=("${drobi_icon_sizes[@]}")
fonts=("${drobi_font_packages[@]}")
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
grep -qF "<name xml:lang=\"ru\">$title</name>" "$here/$id.metainfo.xml" ||
  fail "metainfo's Russian name is not the window's title $title"
grep -qF "<project_license>$license</project_license>" "$here/$id.metainfo.xml" ||
  fail "metainfo's licence is not $license"

echo "== manual page"
# groff's and man's complaints about the page (bad requests, lines it cannot fit).
out=$(man --warnings -E UTF-8 -l "$build/packaging/Drobi.1" 2>&1 >/dev/null) ||
  fail "man cannot show $build/packaging/Drobi.1"
[ -z "$out" ] || fail "manual page warnings: $out"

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

# --- The packages ---
echo "== building the packages"
rm -f "$build"/drobi_*.deb "$build"/drobi-*.rpm
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G "DEB;RPM") || fail "cpack failed"
deb=$build/drobi_${version}-1_amd64.deb
rpm=$build/drobi-${version}-1.x86_64.rpm
[ -f "$deb" ] || fail "cpack made no $deb"
[ -f "$rpm" ] || fail "cpack made no $rpm"
echo "built $deb and $rpm"
dpkg-deb -I "$deb"

depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 libc6 qt6-qpa-plugins "${fonts[@]}"; do
  grep -Eq "(^|, )$need( |,|$)" <<<"$depends" || fail "package does not depend on $need: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "package section is not education"
[ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "package version is not $version-1"

# Invented addresses stay out of what the packages say about themselves.
fields=$(dpkg-deb -f "$deb"; rpm -qip "$rpm")
if grep -Eio '[^ ]*example\.(org|com|net)[^ ]*' <<<"$fields"; then
  fail "the packages give an invented address"
fi

echo "== lintian"
# Errors and warnings fail, and so does an override that no longer matches.
lintian --fail-on error,warning "$deb" || fail "lintian finds fault with $deb"

echo "== rpmlint"
out=$(rpmlint -c "$here/rpmlint.toml" "$rpm" 2>&1) || { echo "$out"; fail "rpmlint finds fault with $rpm"; }
echo "$out"
grep -q " 0 errors," <<<"$out" || fail "rpmlint reports errors on $rpm"

requires=$(rpm -qp --requires "$rpm")
for need in 'libQt6Widgets\.so\.6\(\)\(64bit\)' 'libc\.so\.6\(\)\(64bit\)' 'libjpeg\.so\.62\(\)\(64bit\)'; do
  grep -Eqx "$need" <<<"$requires" || fail "RPM does not require $need from the ELF: $requires"
done
if grep -Ei 'font|qpa' <<<"$requires"; then
  fail "RPM requires fonts or Qt plugins by package name"
fi
[ "$(rpm -qp --qf '%{LICENSE}' "$rpm")" = "$license" ] || fail "RPM licence is not $license"

bin=/usr/bin/Drobi
man=/usr/share/man/man1/Drobi.1.gz
wanted=(
  "$bin"
  "/usr/share/applications/$id.desktop"
  "/usr/share/metainfo/$id.metainfo.xml"
  "/usr/share/icons/hicolor/scalable/apps/$id.svg"
  "$man"
  /usr/share/doc/drobi/copyright
)
for size in "${sizes[@]}"; do
  wanted+=("/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
# Only the .deb has these: the RPM keeps its changes in its header, and
# lintian is Debian's.
debian_only=(/usr/share/doc/drobi/changelog.Debian.gz /usr/share/lintian/overrides/drobi)

deb_files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sed 's|^\.||' | sort)
rpm_files=$(rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" | awk '$1 !~ /^d/ { print $2 }' | sort)
for file in "${wanted[@]}"; do
  grep -qxF "$file" <<<"$deb_files" || fail "the .deb does not hold $file"
  grep -qxF "$file" <<<"$rpm_files" || fail "the RPM does not hold $file"
done
for file in "${debian_only[@]}"; do
  grep -qxF "$file" <<<"$deb_files" || fail "the .deb does not hold $file"
done
deb_shared=$(grep -vxF -f <(printf '%s\n' "${debian_only[@]}") <<<"$deb_files")
if [ "$deb_shared" != "$rpm_files" ]; then
  diff <(echo "$deb_shared") <(echo "$rpm_files") >&2 || true
  fail "the .deb (<) and the RPM (>) hold different files"
fi
[ "$(rpm -qlp --licensefiles "$rpm")" = /usr/share/doc/drobi/copyright ] ||
  fail "the RPM's licence files are not just /usr/share/doc/drobi/copyright"

# The same files inside: the same code in the executable (each packager strips
# its own way), the same manual page text, every other file byte for byte.
unpacked=$(mktemp -d)
mkdir "$unpacked/deb" "$unpacked/rpm"
dpkg-deb -x "$deb" "$unpacked/deb"
(cd "$unpacked/rpm" && rpm2cpio "$rpm" | cpio -idm --quiet) || fail "cannot unpack $rpm"
for file in $rpm_files; do
  a=$unpacked/deb$file b=$unpacked/rpm$file
  case $file in
    "$bin")
      objcopy -O binary --only-section=.text "$a" "$unpacked/deb.text"
      objcopy -O binary --only-section=.text "$b" "$unpacked/rpm.text"
      cmp -s "$unpacked/deb.text" "$unpacked/rpm.text" ;;
    *.gz) cmp -s <(gzip -dc "$a") <(gzip -dc "$b") ;;
    *) cmp -s "$a" "$b" ;;
  esac || { rm -rf "$unpacked"; fail "$file differs between the .deb and the RPM"; }
done
# Debian's changelog speaks of this version.
head=$(gzip -dc "$unpacked/deb/usr/share/doc/drobi/changelog.Debian.gz" | head -n 1)
rm -rf "$unpacked"
[[ $head == "drobi ($version-1) "* ]] || fail "changelog.Debian's last entry is not $version-1: $head"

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

echo "== man Drobi"
[ "$(man -w Drobi)" = "$man" ] || fail "man finds $(man -w Drobi 2>&1), not $man"
page=$(MANWIDTH=80 man Drobi 2>&1) || fail "man Drobi fails: $page"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS"; do
  grep -qx "$section" <<<"$page" || fail "the installed manual page has no $section section"
done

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
