#!/bin/bash
# Checks the format, builds this tree's plain preset on the other first-class
# Debian release and runs its tests there: Debian 13 (Qt 6.8) on a Debian 12
# machine, Debian 12 (Qt 6.4) on a Debian 13 one, in a root of that release
# (tools/release-root.sh). Each run copies the tree in afresh and builds it
# from nothing.
#
#   other-release.sh [CTEST_ARGUMENT...]   builds, then runs ctest with these
#
# DROBI_ROOT_CACHE moves the cache. Needs root, or sudo, for the namespace.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
checking="the other release"
# shellcheck source=../packaging/lib.sh
. "$here/packaging/lib.sh"
# shellcheck source=releases.sh
. "$here/tools/releases.sh"
# shellcheck source=release-root.sh
. "$here/tools/release-root.sh"

other=$(other_release)
release_root "$other"

# Tests that do not pass on a release yet, each with its reason (none now).
declare -A not_yet=()
exclude=()
[ -n "${not_yet[$other]:-}" ] && exclude=(-E "^(${not_yet[$other]})\$")
[ ${#exclude[@]} -eq 0 ] || echo "other release: not run on Debian $other yet: ${not_yet[$other]}"

copy_tree "$root"
jobs=$(nproc)
in_root "$root" bash -euc '
  cd /src
  echo "other release: $(. /etc/os-release && echo "$PRETTY_NAME"), Qt $(qtpaths6 --qt-version)"
  ./tools/check-format.sh
  cmake --preset plain -DDROBI_BENCH=OFF >/dev/null
  cmake --build --preset plain -j "$1"
  shift
  xvfb-run -a -s "-screen 0 1600x1000x24" env QT_QPA_PLATFORM=xcb ctest --preset plain "$@"
' build "$jobs" "${exclude[@]}" "$@"
$root_sudo rm -rf "$root/src"
