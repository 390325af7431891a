#!/bin/bash
# Runs a window test under a headless Weston compositor of its own.
# Usage: wayland_smoke.sh TEST
set -u
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
weston --backend=headless-backend.so --socket=wayland-drobi --idle-time=0 --shell=kiosk-shell.so \
  >"$runtime/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do
  [ -S "$runtime/wayland-drobi" ] && break
  sleep 0.1
done
WAYLAND_DISPLAY=wayland-drobi QT_QPA_PLATFORM=wayland "$1"
code=$?
kill "$weston" 2>/dev/null
wait "$weston" 2>/dev/null
[ $code -ne 0 ] && cat "$runtime/weston.log"
rm -rf "$runtime"
exit $code
