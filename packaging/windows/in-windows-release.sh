#!/bin/bash
# Runs a command of the Windows build on the Debian release whose MinGW-w64,
# Wine and Qt build it (`windows_release` in tools/releases.sh): here, when
# this machine runs that release, else in a root of it
# (tools/release-root.sh), with this tree and the cache of Qt for MinGW
# mounted at their own paths, so that the build folder stays in the tree.
#
#   in-windows-release.sh COMMAND [ARGUMENT]...
#
# DROBI_MINGW_CACHE and JOBS reach the command; DROBI_ROOT_CACHE moves the
# roots. Needs root, or sudo, on the other release.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
checking="the Windows build's release"
# shellcheck source=../lib.sh
. "$here/packaging/lib.sh"
# shellcheck source=../../tools/releases.sh
. "$here/tools/releases.sh"
export DROBI_MINGW_CACHE=${DROBI_MINGW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/drobi-mingw}
if [ "$this_release" = "$windows_release" ]; then
  exec "$@"
fi

# shellcheck source=../../tools/release-root.sh
. "$here/tools/release-root.sh"
release_root "$windows_release"
mkdir -p "$DROBI_MINGW_CACHE"
root_binds=("$here" "$DROBI_MINGW_CACHE")
# The command starts in the current folder, or at the tree's top when the
# current folder is outside it (the root sees only the tree).
start=$here
case $PWD/ in "$here"/*) start=$PWD ;; esac
in_root "$root" env DROBI_MINGW_CACHE="$DROBI_MINGW_CACHE" JOBS="${JOBS:-}" \
  bash -c 'cd "$1" && shift && exec "$@"' in-windows-release "$start" "$@"
