#!/bin/bash
# Plays the game by keyboard with Orca, the screen reader of Debian's desktops,
# at its defaults, and checks what it says: an X server (Xvfb unless one is
# given), a private home and runtime folder, a private D-Bus session bus, and
# in it orca_speech.py, which starts the AT-SPI bus, speech-dispatcher, Orca
# and the game.
# Usage: orca_session.sh GAME
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$(realpath "$1")

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$game"
fi

private=$(mktemp -d)
trap 'rm -rf "$private"' EXIT
mkdir -m 700 "$private/runtime" "$private/home"
# Orca and speech-dispatcher read and write their settings in the private home
# only, and speak English whatever the machine's language.
export XDG_RUNTIME_DIR=$private/runtime HOME=$private/home LANG=C.UTF-8 LC_ALL=C.UTF-8
# The shared helpers of atspi_play.py are imported; the source tree stays as it is.
export PYTHONDONTWRITEBYTECODE=1
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_CONFIG_DIRS LANGUAGE SPEECHD_ADDRESS
dbus-run-session -- /usr/bin/python3 "$here/orca_speech.py" "$game"
