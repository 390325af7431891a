#!/bin/bash
# Runs a command of a cross build (the game for Windows, or for the web) on
# the Debian release that builds it (`windows_release` or `web_release` in
# tools/releases.sh): here, when this machine runs that release, else in a
# root of it (tools/release-root.sh), with this tree and the build's cache
# of Qt mounted at their own paths, so that the build folder stays in the
# tree.
#
#   in-build-release.sh windows|web COMMAND [ARGUMENT]...
#
# The build's cache variable (DROBI_MINGW_CACHE, DROBI_WEB_CACHE) and JOBS
# reach the command; DROBI_ROOT_CACHE moves the roots. Needs root, or sudo,
# on the other release.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
checking="the $1 build's release"
# shellcheck source=lib.sh
. "$here/packaging/lib.sh"
# shellcheck source=../tools/releases.sh
. "$here/tools/releases.sh"
# Each build: its release, and its cache's variable and default folder.
case $1 in
  windows) release=$windows_release cache_variable=DROBI_MINGW_CACHE cache_name=drobi-mingw ;;
  web) release=$web_release cache_variable=DROBI_WEB_CACHE cache_name=drobi-web ;;
  *) fail "no build named '$1' (windows, web)" ;;
esac
shift
export "$cache_variable=${!cache_variable:-${XDG_CACHE_HOME:-$HOME/.cache}/$cache_name}"
if [ "$this_release" = "$release" ]; then
  exec "$@"
fi

# shellcheck source=../tools/release-root.sh
. "$here/tools/release-root.sh"
release_root "$release"
cache=${!cache_variable}
mkdir -p "$cache"
root_binds=("$here" "$cache")
# The command starts in the current folder, or at the tree's top when the
# current folder is outside it (the root sees only the tree).
start=$here
case $PWD/ in "$here"/*) start=$PWD ;; esac
in_root "$root" env "$cache_variable=$cache" JOBS="${JOBS:-}" \
  bash -c 'cd "$1" && shift && exec "$@"' in-build-release "$start" "$@"
