#!/bin/bash
# The Windows packages under Wine, in a fresh prefix: the zip's game plays
# from its folder; the installer, run silently, installs a game that plays,
# with its Start-menu entry; the uninstaller, run silently, removes the
# folder and the entry. Needs an X server (DISPLAY).
# Usage: install-test.sh X_CLIENT LAYOUT_PLACE INSTALLER.exe UNZIPPED_FOLDER
set -euo pipefail
if [ $# -ne 4 ]; then
  echo "usage: $0 X_CLIENT LAYOUT_PLACE INSTALLER.exe UNZIPPED_FOLDER" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
checking="the Windows packages"
# shellcheck source=../lib.sh
. "$here/../lib.sh"
x_client=$1 layout_place=$2 installer=$(realpath "$3") unzipped=$(realpath "$4")
prefix=$(dirname "$unzipped")/wine-prefix
rm -rf "$prefix" "$prefix.lock"
wine() { "$here/wine-run.sh" --prefix "$prefix" "$@"; }
load_facts
# A play or an install that Wine fails as it ends runs once more.
again() { "$here/again-after-loader-fault.sh" "$@"; }

echo "== the zip's game"
again "$here/play-game.sh" "$x_client" "$layout_place" "$prefix" "$unzipped/Drobi.exe"

echo "== installing silently"
folder=$prefix/drive_c/Drobi-test
# A silent install may run again over itself.
again "$here/wine-run.sh" --prefix "$prefix" "$installer" /S '/D=C:\Drobi-test'
wine --server -w
[ -f "$folder/Drobi.exe" ] || fail "the installer put no Drobi.exe into $folder"
# The installed files are the zip's, and the uninstaller.
diff <(cd "$unzipped" && find . -type f | sort) \
  <(cd "$folder" && find . -type f ! -name Uninstall.exe | sort) || fail "the installer and the zip differ"
entry=$(find "$prefix/drive_c" -path '*Start Menu*' -name "$title.lnk")
[ -n "$entry" ] || fail "no Start-menu entry \"$title\""
echo "Start-menu entry: ${entry#"$prefix/"}"

echo "== the installed game"
again "$here/play-game.sh" "$x_client" "$layout_place" "$prefix" "$folder/Drobi.exe"

echo "== uninstalling silently"
# The uninstaller hands its work to a copy of itself and returns at once, so
# its exit code tells nothing: wait for Wine's processes, then check what it
# removed.
wine "$folder/Uninstall.exe" /S || echo "the uninstaller returned $?; what it removed is checked" >&2
wine --server -w
[ ! -e "$folder" ] || fail "the uninstaller left $(find "$folder" | head -5)"
[ ! -e "$entry" ] || fail "the uninstaller left the Start-menu entry"
[ ! -e "$(dirname "$entry")" ] || fail "the uninstaller left the Start-menu folder"
echo "installed, played and uninstalled"
