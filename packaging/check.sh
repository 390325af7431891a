#!/bin/bash
# Builds the Debian package and the RPM from a build tree, lints both and
# compares their files, then installs the .deb, checks the installed files and
# reads the manual page, starts the installed game under Xvfb, looks for its
# window and removes the package again (install-and-play.sh).
# Usage: packaging/check.sh BUILD_DIR
# BUILD_DIR is built as a distribution builds it, by packaging/distro-build.sh:
# lintian must find every hardening of the executable. check-installed.sh
# checks the installed files against the facts CMake wrote for BUILD_DIR.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
checking="packaging check"
# shellcheck source=lib.sh source-path=SCRIPTDIR
. "$here/lib.sh"

[ $# -eq 1 ] || fail "usage: $0 BUILD_DIR"
[ -f "$1/CMakeCache.txt" ] || fail "$1 is not a configured build directory"
build=$(cd "$1" && pwd)

need_tools desktop-file-validate appstreamcli dpkg-shlibdeps dpkg-deb cpack cmake \
  lintian rpmbuild rpm rpm2cpio cpio rpmlint objcopy

load_facts
sizes=("${drobi_icon_sizes[@]}")
fonts=("${drobi_font_packages[@]}")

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
for need in libqt6widgets6 libc6 qt6-qpa-plugins "${drobi_qt_translation_package[@]}" "${fonts[@]}"; do
  grep -Eq "(^|, )$need( |,|$)" <<<"$depends" || fail "package does not depend on $need: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "package section is not education"
[ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "package version is not $version-1"
# shellcheck disable=SC2154 # set by load_facts
synopsis="${drobi_summary[0]} ($title)"
[ "$(dpkg-deb -f "$deb" Description | head -n 1)" = "$synopsis" ] ||
  fail "the package's synopsis is not: $synopsis"

# Invented addresses stay out of what the packages say about themselves.
fields=$(dpkg-deb -f "$deb"; rpm -qip "$rpm")
if grep -Eio '[^ ]*example\.(org|com|net)[^ ]*' <<<"$fields"; then
  fail "the packages give an invented address"
fi

echo "== lintian"
# Errors and warnings fail; so do, among its notes, a missing hardening of the
# executable and an override that no longer matches anything. Tags that differ
# between releases are left out here (tools/releases.sh), not overridden in
# the package: lintian refuses an override of a tag it does not know.
release_filters
suppressed=()
[ -z "$lintian_suppressed" ] || suppressed=(--suppress-tags "$lintian_suppressed")
out=$(lintian -I --fail-on error,warning "${suppressed[@]}" "$deb") ||
  { echo "$out"; fail "lintian finds fault with $deb"; }
[ -z "$out" ] || echo "$out"
if grep -E ' (hardening-[a-z-]+|unused-override|mismatched-override) ' <<<"$out"; then
  fail "lintian: the executable lacks a hardening or an override is unused (build with packaging/distro-build.sh)"
fi

echo "== rpmlint"
out=$(rpmlint -c "$here/rpmlint.toml" "$rpm" 2>&1) || { echo "$out"; fail "rpmlint finds fault with $rpm"; }
echo "$out"
# Warnings fail too, also those rpmlint prints outside its count (such as a
# missing dictionary for a language the package speaks).
grep -q " 0 errors, 0 warnings," <<<"$out" || fail "rpmlint reports errors or warnings on $rpm"
if grep -E '^[^ ]*: [EW]: ' <<<"$out"; then fail "rpmlint warns of the above on $rpm"; fi

requires=$(rpm -qp --requires "$rpm")
for need in 'libQt6Widgets\.so\.6\(\)\(64bit\)' 'libc\.so\.6\(\)\(64bit\)' 'libjpeg\.so\.62\(\)\(64bit\)'; do
  grep -Eqx "$need" <<<"$requires" || fail "RPM does not require $need from the ELF: $requires"
done
# A library the game links (libfontconfig.so.1) is named by its soname; a
# package would be named bare.
if grep -Ev '\.so[.0-9]*\(' <<<"$requires" | grep -Ei 'font|qpa|translations'; then
  fail "RPM requires fonts, Qt plugins or Qt's translations by package name"
fi
[ "$(rpm -qp --qf '%{LICENSE}' "$rpm")" = "$license" ] || fail "RPM licence is not $license"
# The summary in English, capitalized, and in Russian where that is the
# language (rpm reads LANGUAGE first).
# shellcheck disable=SC2154 # set by load_facts
for language in "C:${drobi_summary[0]^}" "ru:${drobi_summary_ru[0]}" "ru_RU.UTF-8:${drobi_summary_ru[0]}"; do
  said=$(LANGUAGE=${language%%:*} rpm -qp --qf '%{SUMMARY}' "$rpm")
  [ "$said" = "${language#*:}" ] || fail "the RPM's summary in ${language%%:*} is \"$said\", not \"${language#*:}\""
done
[ "$(LANGUAGE=ru rpm -qp --qf '%{DESCRIPTION}' "$rpm")" != "$(LANGUAGE=C rpm -qp --qf '%{DESCRIPTION}' "$rpm")" ] ||
  fail "the RPM has no Russian description"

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

unpacked=$(mktemp -d)
mkdir "$unpacked/deb" "$unpacked/rpm"
dpkg-deb -x "$deb" "$unpacked/deb"
(cd "$unpacked/rpm" && rpm2cpio "$rpm" | cpio -idm --quiet) || fail "cannot unpack $rpm"

# The .deb's AppStream data as lintian validates it (appstreamcli's
# validate-tree), with this release's filters only.
echo "== appstreamcli validate-tree"
out=$(appstreamcli validate-tree --no-net --pedantic "${appstream_overrides[@]}" "$unpacked/deb" 2>&1) ||
  { echo "$out"; rm -rf "$unpacked"; fail "appstreamcli finds fault with the .deb's files"; }
echo "$out"

# The same files inside: the same code in the executable (each packager strips
# its own way), the same manual page text, every other file byte for byte.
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
"$here/install-and-play.sh" "$deb" || fail "the installed package is not right"
echo "packaging check passed"
