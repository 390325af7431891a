#!/bin/bash
# The game starts, a fraction is dealt and a divisor picked, and closing the
# window ends the process with exit code 0.
# Usage: start_and_close.sh GAME X_CLIENT LAYOUT_PLACE TITLE
#   (TITLE: the window's, from CMake; LAYOUT_PLACE tells where a control stands)
set -u
if [ $# -ne 4 ] || [ -z "$4" ]; then
  echo "usage: $0 GAME X_CLIENT LAYOUT_PLACE TITLE" >&2
  exit 2
fi
game=$1
x_client=$2
layout_place=$3
title=$4

# The middle of a control, in window pixels, as the layout table places it.
middle_of() {
  local left top width height
  read -r left top width height < <("$layout_place" "$1") || return 1
  echo "$((left + width / 2)) $((top + height / 2))"
}
# The board's first cell, the "2", is its top left cell of 30 pixels.
first_cell_of() {
  local left top width height
  read -r left top width height < <("$layout_place" "$1") || return 1
  echo "$((left + 15)) $((top + 15))"
}
new_fraction=$(middle_of Button1) && board_first_cell=$(first_cell_of StringGrid1) || {
  echo "layout_place knows no Button1 or StringGrid1" >&2
  exit 1
}

"$game" &
pid=$!
# The game ends with the test, whichever way the test ends.
trap 'kill -KILL "$pid" 2>/dev/null' EXIT
trap 'exit 143' TERM INT HUP
# A new fraction ("ещё дробей"), then a pick on the board: a game under way.
# The window is given a moment after it shows before the first click.
# shellcheck disable=SC2086 # each place is two words, x and y
if ! "$x_client" wait-window "$title" 20 || ! sleep 0.5 || ! "$x_client" click "$title" $new_fraction ||
  ! "$x_client" click "$title" $board_first_cell || ! "$x_client" close "$title" 20; then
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
