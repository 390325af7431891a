# shellcheck shell=bash
# Sourced by the set-up, the other release's run and the package checks: the
# two first-class Debian releases, the packages whose names differ between
# them (every other package has the same name on both), and what their
# packaging tools report that the checks let through.
# shellcheck disable=SC2034 # read by the scripts that source this file
declare -A release_packages=(
  [bookworm]="libclang-rt-14-dev" # Debian 12, Qt 6.4
  [trixie]="libclang-rt-19-dev"   # Debian 13, Qt 6.8
)
# What a release's packaging tools find that has no honest remedy, filtered
# with its reason. The project has no web address, and none is invented:
# AppStream 1.0 (Debian 13) warns of the metainfo's missing homepage, and
# lintian reports that validation as failed, for that or any other fault.
# The package check runs the same validation itself with only the missing
# homepage let through, so lintian's verdict is left out there.
declare -A release_appstream_overrides=(
  [bookworm]=""
  [trixie]="url-homepage-missing=info"
)
declare -A release_lintian_suppressed=(
  [bookworm]=""
  [trixie]="appstream-metadata-validation-failed"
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
