# shellcheck shell=bash
# Sourced by the set-up and the other release's run: the two first-class
# Debian releases, and the packages whose names differ between them (every
# other package has the same name on both).
# shellcheck disable=SC2034 # read by the scripts that source this file
declare -A release_packages=(
  [bookworm]="libclang-rt-14-dev" # Debian 12, Qt 6.4
  [trixie]="libclang-rt-19-dev"   # Debian 13, Qt 6.8
)
# The one formatter, of one major version on both releases (Debian 12 has it
# beside its own clang 14), so that the format check gives one verdict.
formatter=clang-format-19
# The release whose MinGW-w64, Wine and Qt sources build and run the game for
# Windows (GCC 14, Wine 10, Qt 6.8): on the other release, in its root.
windows_release=trixie

# shellcheck source=/dev/null
. /etc/os-release
this_release=${VERSION_CODENAME:-}
