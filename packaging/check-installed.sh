#!/bin/bash
# Checks the game as installed under ROOT (/ for an installed package, or a
# DESTDIR staging folder) against the game's facts (facts.cmake): the
# executable and its hardening, the launcher, the metainfo, the icons, the
# manual page and the copyright file.
# Usage: packaging/check-installed.sh ROOT
set -euo pipefail
checking="installed files check"
# shellcheck source=lib.sh source-path=SCRIPTDIR
. "$(dirname "$0")/lib.sh"

[ $# -eq 1 ] || fail "usage: $0 ROOT"
root=${1%/}
load_facts
need_tools readelf desktop-file-validate appstreamcli man od

bin=$root/usr/bin/Drobi
desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
manpage=$root/usr/share/man/man1/Drobi.1.gz
for file in "$bin" "$desktop" "$metainfo" "$manpage" \
  "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" "$root/usr/share/doc/drobi/copyright"; do
  [ -f "$file" ] || fail "$root lacks ${file#"$root"}"
done
[ -x "$bin" ] || fail "$bin is not executable"

# The distribution's flags reached the executable: position independent,
# relocations read-only and bound at start, the stack protected, no run path.
# (Read into variables first: grep -q may stop before readelf has written all.)
elf_header=$(readelf -h "$bin")
segments=$(readelf -lW "$bin")
dynamic=$(readelf -d "$bin")
symbols=$(readelf -W --dyn-syms "$bin")
grep -Eq 'Type: +DYN' <<<"$elf_header" || fail "$bin is not position independent"
grep -q GNU_RELRO <<<"$segments" || fail "$bin has no read-only relocations (-z relro)"
grep -Eq 'BIND_NOW|FLAGS_1.* NOW' <<<"$dynamic" || fail "$bin is not bound at start (-z now)"
grep -q __stack_chk_fail <<<"$symbols" || fail "$bin has no stack protector"
if grep -Eq 'RPATH|RUNPATH' <<<"$dynamic"; then fail "$bin carries a run path"; fi

# Each icon has the size of its folder (bytes 16..23 of a PNG: width, height).
for size in "${drobi_icon_sizes[@]}"; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || fail "$root lacks ${png#"$root"}"
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  read -r w h < <(od -An -j16 -N8 -tu1 "$png" |
    awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$png is ${w}x${h}, not ${size}x${size}"
done

# Not even a hint from desktop-file-validate (such as two main categories).
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop file: $out"
[ -z "$out" ] || fail "desktop file: $out"
release_filters
out=$(appstreamcli validate --no-net --pedantic "${appstream_overrides[@]}" "$metainfo" 2>&1) ||
  { echo "$out"; fail "metainfo does not validate"; }

grep -qx "Exec=Drobi" "$desktop" || fail "desktop file does not start Drobi"
grep -qx "Icon=$id" "$desktop" || fail "desktop file does not name the icon $id"
grep -qxF "Name[ru]=$title" "$desktop" || fail "desktop file's Russian name is not the window's title $title"
grep -qF "<id>$id</id>" "$metainfo" || fail "metainfo's id is not $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "metainfo does not launch $id.desktop"
grep -qF "<name xml:lang=\"ru\">$title</name>" "$metainfo" ||
  fail "metainfo's Russian name is not the window's title $title"
grep -qF "<project_license>$license</project_license>" "$metainfo" ||
  fail "metainfo's licence is not $license"
grep -qF "<release version=\"$version\"" "$metainfo" ||
  fail "metainfo has no release entry for version $version"

# groff's and man's complaints about the page (bad requests, lines it cannot
# fit), and the sections a manual page has.
out=$(man --warnings -E UTF-8 -l "$manpage" 2>&1 >/dev/null) || fail "man cannot show $manpage"
[ -z "$out" ] || fail "manual page warnings: $out"
page=$(MANWIDTH=80 man -E UTF-8 -l "$manpage" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS"; do
  grep -qx "$section" <<<"$page" || fail "the manual page has no $section section"
done
grep -q "Drobi $version" <<<"$page" || fail "the manual page is not of version $version"

echo "installed files under ${root:-/} match the facts"
