#!/bin/bash
# A game that never shows its window: the bus or screen-reader test SCRIPT
# must fail within its wait for the game, and leave nothing of the game
# running (a game left behind would hold the test's output open until ctest
# gave up).
# Usage: lost_game.sh SESSION SCRIPT
#   (the private session and the test's script; ctest gives the environment
#   CMake sets)
set -uo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 SESSION SCRIPT" >&2
  exit 2
fi
session=$1 script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-in starts a child of its own as a game's helper might, and writes
# down both ids.
cat > "$work/game" <<GAME
#!/bin/bash
echo \$\$ >> "$work/pids"
sleep 1000 &
echo \$! >> "$work/pids"
wait
GAME
chmod +x "$work/game"

# Runs one test on the stand-in; fails unless the test failed and the stand-in is gone.
lost_game() {
  local test=$1
  shift
  rm -f "$work/pids"
  if ATSPI_START_TIMEOUT=5 "$@" "$work/game"; then
    echo "FAIL: $test passed with a game that never showed its window" >&2
    return 1
  fi
  if [ ! -s "$work/pids" ]; then
    echo "FAIL: $test never ran the stand-in game" >&2
    return 1
  fi
  local left=0 pid state
  while read -r pid; do
    # A zombie has ended; only a process still running is left behind. The
    # state follows the command's name in parentheses.
    state=$(sed -E 's/^.*\) //' "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f1)
    if [ -n "$state" ] && [ "$state" != Z ]; then
      echo "FAIL: process $pid of the game is still running after $test" >&2
      kill -KILL "$pid" 2>/dev/null
      left=1
    fi
  done < "$work/pids"
  [ "$left" = 0 ] && echo "the lost game failed $test and left nothing behind"
  return "$left"
}

lost_game "$(basename "$script")" "$session" "$script"
