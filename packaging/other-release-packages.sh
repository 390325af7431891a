#!/bin/bash
# shellcheck source-path=SCRIPTDIR/..
# The distribution build and its packages on the other first-class Debian
# release, in a root of that release (tools/release-root.sh): distro-build.sh
# and check.sh run there on a fresh copy of the tree. Then the .deb of the
# older release is installed on the newer one with what it depends on there,
# its files checked and the game started (install-and-play.sh): on a Debian 12
# machine, this machine's .deb, made by a distribution build in BUILD_DIR, in
# the Debian 13 root; on a Debian 13 machine, the root's Debian 12 .deb here.
# Usage: packaging/other-release-packages.sh BUILD_DIR
# DROBI_ROOT_CACHE moves the roots' cache. Needs root, or sudo.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
checking="the other release's packages"
# shellcheck source=packaging/lib.sh
. "$here/packaging/lib.sh"
# shellcheck source=tools/releases.sh
. "$here/tools/releases.sh"
# shellcheck source=tools/release-root.sh
. "$here/tools/release-root.sh"

[ $# -eq 1 ] || fail "usage: $0 BUILD_DIR"
need_tools cpack
load_facts
other=$(other_release)
release_root "$other"
deb_name=drobi_${version}-1_amd64.deb

# The major version of the Debian whose root is at $1.
debian_version() {
  sed -n 's/^VERSION_ID="\{0,1\}\([0-9]*\)"\{0,1\}$/\1/p' "$1/etc/os-release"
}
this_version=$(debian_version "")
other_version=$(debian_version "$root")

copy_tree "$root"
echo "== Debian $other: the distribution build and its packages"
# shellcheck disable=SC2016 # expanded in the root
in_root "$root" bash -euc '
  cd /src
  echo "other release: $(. /etc/os-release && echo "$PRETTY_NAME"), Qt $(qtpaths6 --qt-version)"
  ./packaging/distro-build.sh build-distro
  ./packaging/check.sh build-distro
'

if [ "$this_version" -lt "$other_version" ]; then
  echo "== this release's .deb on Debian $other"
  "$here/packaging/distro-build.sh" "$1"
  build=$(cd "$1" && pwd)
  rm -f "$build/$deb_name"
  (cd "$build" && cpack -G DEB >/dev/null) || fail "cpack failed"
  dpkg-deb -f "$build/$deb_name" Depends
  $root_sudo mkdir "$root/src/this-release"
  $root_sudo cp "$build/$deb_name" "$root/src/this-release/"
  in_root "$root" /src/packaging/install-and-play.sh "/src/this-release/$deb_name" ||
    fail "the .deb made on Debian $this_version does not install or play on Debian $other_version"
else
  echo "== Debian $other's .deb on this release"
  older=$(mktemp -d)
  cp "$root/src/build-distro/$deb_name" "$older/"
  dpkg-deb -f "$older/$deb_name" Depends
  status=0
  "$here/packaging/install-and-play.sh" "$older/$deb_name" || status=$?
  rm -rf "$older"
  [ "$status" -eq 0 ] ||
    fail "the .deb made on Debian $other_version does not install or play on Debian $this_version"
fi
$root_sudo rm -rf "$root/src"
echo "the other release's packages passed"
