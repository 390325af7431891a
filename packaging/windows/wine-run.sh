#!/bin/bash
# Runs a Windows program of the game under Wine's 64-bit loader (Debian's
# `wine` front-end wants the 32-bit half too), in a Wine prefix of its own,
# with Wine's Mono and Gecko installers and its logs kept quiet. With
# --server, runs the prefix's Wine server instead (-w waits for its
# programs, -k ends them, -p keeps it up): every script and bench/run reach
# Wine's programs through this one.
# Usage: wine-run.sh --prefix DIR [--dll-dir DIR]... [--debug CHANNELS] PROGRAM [ARGUMENT]...
#        wine-run.sh --prefix DIR [--dll-dir DIR]... --server [ARGUMENT]...
# --dll-dir adds a folder where Windows looks for DLLs (WINEPATH): Qt's and
# the MinGW runtime's for the programs of the build folder. The installed game
# gets none: it must find everything beside itself. --debug logs Wine's
# debug channels on the standard error (WINEDEBUG's syntax), all else quiet.
# Prints the program's output and ends with its exit code.
set -euo pipefail
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

prefix=""
dll_path=""
server=0
debug=""
while [ $# -gt 0 ]; do
  case $1 in
    --prefix) prefix=$2; shift 2 ;;
    --dll-dir) dll_path+="${dll_path:+;}Z:${2//\//\\}"; shift 2 ;;
    --debug) debug=,$2; shift 2 ;;
    --server) server=1; shift; break ;;
    *) break ;;
  esac
done
if [ -z "$prefix" ] || [ $# -eq 0 ]; then
  echo "usage: $0 --prefix DIR [--dll-dir DIR]... PROGRAM [ARGUMENT]..." >&2
  echo "       $0 --prefix DIR [--dll-dir DIR]... --server [ARGUMENT]..." >&2
  exit 2
fi

export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all$debug WINEDLLOVERRIDES="mscoree,mshtml="
[ "$server" -eq 1 ] && exec "$wineserver" "$@"
[ -n "$dll_path" ] && export WINEPATH=$dll_path
# The prefix is made once, by the first of the programs started together.
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -e "$prefix/system.reg" ]; then
    "$wine" wineboot --init >/dev/null 2>&1
    # Wine's windows as X windows of their own, not handed to a window
    # manager: on a display without one (Xvfb) Wine would wait two seconds
    # at every hide for a manager's answer that never comes.
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    "$wineserver" -w
  fi
) 9>"$prefix.lock"
exec "$wine" "$@"
