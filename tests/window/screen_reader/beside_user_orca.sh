#!/bin/bash
# The screen-reader test beside an Orca the user runs: a stand-in for the
# user's Orca is started first, a real Orca of the same user in a private
# session of its own, found as Orca finds other instances (pgrep -u UID -x
# orca). The test must pass beside it, and afterwards the same process must
# still run; then this script ends the stand-in, and only it.
# Usage: beside_user_orca.sh SESSION STAND_IN SCREEN_READER_SCRIPT GAME
#   (ctest gives the environment CMake sets)
set -uo pipefail
if [ $# -ne 4 ]; then
  echo "usage: $0 SESSION STAND_IN SCREEN_READER_SCRIPT GAME" >&2
  exit 2
fi
session=$1 stand_in=$2 screen_reader_script=$3 game=$4

orcas() { pgrep -u "$(id -u)" -x orca | sort; }
# When a process started: with its id, it tells it from a later one given the same id.
started() { sed -E 's/^.*\) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f20; }

before=$(orcas)
# Its own X server too (no DISPLAY given), so that no key meant for the
# test's Orca goes to the stand-in's.
env -u DISPLAY setsid "$session" "$stand_in" /bin/true &
group=$!
end_stand_in() {
  kill -TERM -- "-$group" 2>/dev/null
  wait "$group" 2>/dev/null
}
trap end_stand_in EXIT

orca=
for _ in $(seq 600); do
  orca=$(comm -13 <(echo "$before") <(orcas) | head -n 1)
  [ -n "$orca" ] && break
  if ! kill -0 "$group" 2>/dev/null; then
    echo "FAIL: the stand-in session ended before its Orca ran" >&2
    exit 1
  fi
  sleep 0.1
done
if [ -z "$orca" ]; then
  echo "FAIL: the stand-in Orca never ran" >&2
  exit 1
fi
since=$(started "$orca")
echo "the stand-in Orca runs as process $orca"

# One box for each road is enough beside it; the screen-reader test itself opens the many.
failed=0
if ! DROBI_BOX_ROUNDS=1 "$session" "$screen_reader_script" "$game"; then
  echo "FAIL: the screen-reader test failed beside the user's Orca" >&2
  failed=1
fi
if [ "$(started "$orca")" != "$since" ]; then
  echo "FAIL: the user's Orca (process $orca) no longer runs after the screen-reader test" >&2
  failed=1
fi

end_stand_in
trap - EXIT
for _ in $(seq 300); do
  [ "$(started "$orca")" != "$since" ] && break
  sleep 0.1
done
if [ "$(started "$orca")" = "$since" ]; then
  echo "FAIL: the stand-in Orca (process $orca) still runs after its session was ended" >&2
  kill -KILL "$orca" 2>/dev/null
  failed=1
fi
[ "$failed" = 0 ] && echo "the screen-reader test passed beside the user's Orca and left it running"
exit "$failed"
