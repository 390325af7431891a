#!/bin/bash
# The Windows game played from outside, on this machine's X server: it starts
# under Wine, its window "Сокращение дробей" shows, a click on "ещё дробей"
# deals a fraction that the displays show on screen, and closing the window
# ends the game with exit code 0. The places come from the layout table.
# Run by again-after-loader-fault.sh, which plays once more when Wine itself
# fails as the game ends.
# Usage: play-game.sh X_CLIENT LAYOUT_PLACE WINE_PREFIX GAME.exe [--dll-dir DIR]...
#   X_CLIENT, LAYOUT_PLACE: the native tools of the plain build
#   (tests/window/shared/x_client, tools/layout_place)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
checking="the Windows game played"
# shellcheck source=../lib.sh
. "$here/../lib.sh"
if [ $# -lt 4 ]; then
  echo "usage: $0 X_CLIENT LAYOUT_PLACE WINE_PREFIX GAME.exe [--dll-dir DIR]..." >&2
  exit 2
fi
x_client=$1 layout_place=$2 prefix=$3 game=$4
shift 4
load_facts

read -r button_left button_top button_width button_height < <("$layout_place" Button1)
read -r shown_left shown_top shown_width _ < <("$layout_place" Edit1)
read -r _ denominator_top _ denominator_height < <("$layout_place" Edit2)
shown_height=$((denominator_top + denominator_height - shown_top))
displays() { "$x_client" pixels "$title" "$shown_left" "$shown_top" "$shown_width" "$shown_height"; }

"$here/wine-run.sh" --prefix "$prefix" "$@" "$game" &
pid=$!
# The game ends with the test, whichever way the test ends.
trap 'kill -KILL "$pid" 2>/dev/null || true' EXIT

"$x_client" wait-window "$title" 120 || fail "no window \"$title\""
# The displays as first drawn: the same picture twice in a row.
before=""
for _ in $(seq 60); do
  sleep 0.5
  now=$(displays)
  [ "$now" = "$before" ] && break
  before=$now
done
[ "$now" = "$before" ] || fail "the displays never stop changing"

"$x_client" click "$title" $((button_left + button_width / 2)) $((button_top + button_height / 2))
changed=0
for _ in $(seq 60); do
  sleep 0.5
  [ "$(displays)" != "$before" ] && { changed=1; break; }
done
[ "$changed" -eq 1 ] || fail "a click on \"ещё дробей\" changed nothing on the displays"
echo "a click on \"ещё дробей\" dealt a fraction"

"$x_client" close "$title" 60 || fail "the window stays after WM_DELETE_WINDOW"
code=0
wait "$pid" || code=$?
[ "$code" -eq 0 ] || fail "the game ended with exit code $code"
echo "the game closed with exit code 0"
