#!/bin/bash
# Runs a test of the game through the accessibility bus, as a desktop session
# runs a screen reader: an X server (Xvfb unless one is given), a private home
# and runtime folder, a private D-Bus session bus, and in it SCRIPT, which
# starts the AT-SPI bus launcher, whatever else it needs and the game, with
# the helpers of atspi_game.py. Programs that read settings (Orca,
# speech-dispatcher) read and write them in the private home only, and run in
# C.UTF-8 whatever the machine's language (the screen-reader tests then take a
# pupil's Russian locale). Whatever way it ends, nothing it
# started stays behind.
# Usage: session.sh SCRIPT GAME   (ctest gives the environment CMake sets)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script=$(realpath "$1")
game=$(realpath "$2")

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$script" "$game"
fi

session=
# The buses and the script run in a process group of their own; the script
# gives the game and the programs it starts groups of their own, and ends
# them itself when asked to end (SIGTERM), so the group is asked first.
end_started() {
  [ -n "$session" ] || return 0
  kill -TERM -- "-$session" 2>/dev/null || return 0
  for _ in $(seq 100); do
    kill -0 -- "-$session" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL -- "-$session" 2>/dev/null || true
}
# shellcheck source=private_runtime.sh source-path=SCRIPTDIR
. "$here/private_runtime.sh"
export HOME=$private/home LANG=C.UTF-8 LC_ALL=C.UTF-8
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_CONFIG_DIRS LANGUAGE SPEECHD_ADDRESS
# The shared helpers are imported from here; the source tree stays as it is.
export PYTHONPATH=$here PYTHONDONTWRITEBYTECODE=1

# The system's Python: python3-gi and the Atspi typelib are Debian packages.
setsid dbus-run-session -- /usr/bin/python3 "$script" "$game" &
session=$!
wait "$session"
