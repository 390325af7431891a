#!/bin/bash
# Runs a test of the game through the accessibility bus alone, as a desktop
# session runs a screen reader: an X server (Xvfb unless one is given), a
# private D-Bus session bus with its own runtime folder, and in it SCRIPT
# (atspi_play.py or a companion), which starts the AT-SPI bus launcher and
# the game. Whatever way it ends, nothing it started stays behind.
# Usage: atspi_bus.sh SCRIPT GAME
set -euo pipefail
script=$(realpath "$1")
game=$(realpath "$2")

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$script" "$game"
fi

runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime
session=
# The buses, the launcher and the game run in a process group of their own
# (the script gives the game a group of its own too, and ends it itself).
cleanup() {
  if [ -n "$session" ]; then kill -KILL -- "-$session" 2>/dev/null || true; fi
  rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP
# The system's Python: python3-gi and the Atspi typelib are Debian packages.
setsid dbus-run-session -- /usr/bin/python3 "$script" "$game" &
session=$!
wait "$session"
