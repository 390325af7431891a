#!/bin/bash
# Plays the game through the accessibility bus alone, as a desktop session
# runs a screen reader: an X server (Xvfb unless one is given), a private
# D-Bus session bus with its own runtime folder, and in it atspi_play.py,
# which starts the AT-SPI bus launcher and the game.
# Usage: atspi_bus.sh GAME
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$(realpath "$1")

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$game"
fi

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
# The system's Python: python3-gi and the Atspi typelib are Debian packages.
dbus-run-session -- /usr/bin/python3 "$here/atspi_play.py" "$game"
