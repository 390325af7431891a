#!/bin/bash
# The window on a Windows that has none of the faces the game carries: the
# fonts folder beside the program gone, and no copy among the system's faces.
# form_layout_test's fonts test, told so, checks that each stand-in is missing
# and that its face is drawn at its own width, not at the stand-in's stretch.
# Wine hands Windows programs the host's fontconfig faces, reading
# fontconfig's folder caches itself (past any rejectfont rule), so the host's
# copies are hidden by a fontconfig set-up without their folders, in a Wine
# prefix of this test's own. Needs an X server (DISPLAY).
# Usage: fonts-missing-test.sh BUILD_DIR   (the windows preset's build)
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
checking="the Windows window without its fonts"
# shellcheck source=../lib.sh
. "$here/../lib.sh"
need_tools fc-list fc-scan
load_facts
build=$(realpath "$1")
fonts=$build/bin/${drobi_windows_font_dir[0]}
folder=$build/fonts-missing
rm -rf "$folder"
mkdir -p "$folder"

mapfile -t carried < <(fc-scan --format '%{family[0]}\n' "$fonts" | sort -u)
[ ${#carried[@]} -gt 0 ] || fail "no face in $fonts"
hidden_folders=()
for face in "${carried[@]}"; do
  mapfile -t -O ${#hidden_folders[@]} hidden_folders < <(fc-list --format '%{file}\n' "$face" | xargs -r -d '\n' dirname)
done
config=$folder/fonts.conf
{
  echo '<?xml version="1.0"?>'
  echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
  echo '<fontconfig>'
  fc-list --format '%{file}\n' | xargs -d '\n' dirname | sort -u |
    grep -vxF -f <(printf '%s\n' "${hidden_folders[@]}") | sed 's|.*|  <dir>&</dir>|'
  echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
  echo '</fontconfig>'
} >"$config"
# A folder kept is searched with its subfolders: none may hold a hidden face.
for face in "${carried[@]}"; do
  [ -z "$(FONTCONFIG_FILE=$config fc-list "$face")" ] || fail "$face is still among the faces of $config"
done
echo "hidden from Wine: ${carried[*]}"

cp "$build/bin/form_layout_test.exe" "$folder/"
cp -r "$build/bin/${drobi_windows_translation_dir[0]}" "$folder/"
prefix=$folder/wine-prefix
# No step may hang the run: each has five minutes, and the prefix's Wine
# server, with every program still in it, is ended however the script ends.
wine() {
  FONTCONFIG_FILE=$config timeout --kill-after=10 300 \
    "$here/again-after-loader-fault.sh" "$build/run-under-wine" --prefix "$prefix" "$@"
}
trap '"$build/run-under-wine" --prefix "$prefix" --server -k 2>/dev/null || true' EXIT
# Wine's services, started by the prefix's first program, stay out of the
# test's output.
wine wineboot </dev/null >/dev/null 2>&1
# Qt Test's log as a file: a program without a console of its own logs to the
# debugger's channel instead.
log=$folder/fonts.log
DROBI_STAND_INS_HIDDEN=$(IFS=';' && echo "${carried[*]}") wine "$folder/form_layout_test.exe" fonts -o "Z:${log//\//\\},txt" && code=0 || code=$?
grep -v "EnableNonClientDpiScaling" "$log" || true
[ "$code" -eq 0 ] || fail "form_layout_test's fonts test ended with $code"
