#!/bin/bash
# Runs a command of the Windows build on the Debian release whose MinGW-w64,
# Wine and Qt build it (`windows_release` in tools/releases.sh), in a root of
# it on the other release (../in-build-release.sh).
#
#   in-windows-release.sh COMMAND [ARGUMENT]...
set -euo pipefail
exec "$(dirname "$0")/../in-build-release.sh" windows "$@"
