#!/bin/bash
# The game starts, a fraction is dealt and a divisor picked, and closing the
# window ends the process with exit code 0.
# Usage: start_and_close.sh GAME X_CLIENT TITLE   (TITLE: the window's, from CMake)
set -u
if [ $# -ne 3 ] || [ -z "$3" ]; then
  echo "usage: $0 GAME X_CLIENT TITLE" >&2
  exit 2
fi
game=$1
x_client=$2
title=$3

"$game" &
pid=$!
# The game ends with the test, whichever way the test ends.
trap 'kill -KILL "$pid" 2>/dev/null' EXIT
trap 'exit 143' TERM INT HUP
# A new fraction, then a pick on the board: a game under way. The points are
# window pixels of the layout: the middle of "ещё дробей" (281 + 158 / 2,
# 234 + 148 / 2) and of the board's first cell, the "2" (281 + 15, 64 + 15).
# The window is given a moment after it shows before the first click.
if ! "$x_client" wait-window "$title" 20 || ! sleep 0.5 || ! "$x_client" click "$title" 360 308 ||
  ! "$x_client" click "$title" 296 79 || ! "$x_client" close "$title" 20; then
  kill "$pid" 2>/dev/null
  exit 1
fi
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the game is still running after its window was closed"
  kill "$pid"
  exit 1
fi
wait "$pid"
code=$?
echo "exit code $code"
[ "$code" -eq 0 ]
