#!/bin/bash
# Runs a window test under a headless Weston compositor of its own.
# Usage: wayland_smoke.sh TEST
set -u
weston=
test_pid=
# The compositor and the test end with this script, whichever way it ends.
end_started() {
  [ -n "$test_pid" ] && kill -KILL "$test_pid" 2>/dev/null
  [ -n "$weston" ] && kill "$weston" 2>/dev/null && wait "$weston" 2>/dev/null
}
# shellcheck source=../shared/private_runtime.sh source-path=SCRIPTDIR
. "$(dirname "$0")/../shared/private_runtime.sh"
runtime=$XDG_RUNTIME_DIR

weston --backend=headless-backend.so --socket=wayland-drobi --idle-time=0 --shell=kiosk-shell.so \
  >"$private/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do
  [ -S "$runtime/wayland-drobi" ] && break
  sleep 0.1
done
# In the background, so that a signal to this script is taken at once.
WAYLAND_DISPLAY=wayland-drobi QT_QPA_PLATFORM=wayland "$1" &
test_pid=$!
wait "$test_pid"
code=$?
test_pid=
[ $code -ne 0 ] && cat "$private/weston.log"
exit $code
