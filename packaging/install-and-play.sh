#!/bin/bash
# Installs a .deb of the game with apt-get (which brings what it depends on),
# checks the installed files, reads the manual page, starts the installed game
# under Xvfb, looks for its window and removes the package again.
# Usage: packaging/install-and-play.sh DEB
# check.sh runs it on the .deb it has just made; other-release-packages.sh
# runs it in the other Debian release's root on the .deb made here.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
checking="installed package check"
# shellcheck source=lib.sh source-path=SCRIPTDIR
. "$here/lib.sh"

[ $# -eq 1 ] || fail "usage: $0 DEB"
[ -f "$1" ] || fail "no package $1"
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

need_tools apt-get dpkg-query xvfb-run xauth xwininfo man

load_facts
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
bin=/usr/bin/Drobi
man=/usr/share/man/man1/Drobi.1.gz

installed=0
cleanup() {
  if [ "$installed" -eq 1 ]; then
    echo "== removing drobi"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq drobi >/dev/null || true
  fi
}
trap cleanup EXIT

if dpkg-query -W -f='${Status}' drobi 2>/dev/null | grep -q "ok installed"; then
  echo "drobi was already installed; removing it first"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq drobi >/dev/null
fi

# apt finds what the package depends on in this release's archive even for a
# system with nothing installed (a simulation): each dependency is a package
# of this release or provided by one, as Debian 13's libqt6core6t64 provides
# the libqt6core6 that a package made on Debian 12 depends on.
echo "== resolving its dependencies for a bare system"
plan=$(apt-get -s -o Dir::State::status=/dev/null install --no-install-recommends "$deb" 2>&1) ||
  { echo "$plan"; fail "apt cannot resolve what $deb depends on"; }
grep -E '^Inst (libqt6(core|gui|widgets)|drobi)' <<<"$plan" || fail "apt would not install drobi: $plan"

echo "== installing $deb"
installed=1
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$deb" ||
  fail "apt-get could not install $deb"
dpkg-query -W -f='${Status}' drobi | grep -q "ok installed" || fail "drobi is not installed"

"$here/check-installed.sh" / || fail "the installed package is not right"
[ "$(command -v Drobi)" = "$bin" ] || fail "Drobi on PATH is not $bin"

echo "== man Drobi"
[ "$(man -w Drobi)" = "$man" ] || fail "man finds $(man -w Drobi 2>&1), not $man"
out=$(MANWIDTH=80 man Drobi 2>&1 >/dev/null) || fail "man Drobi fails: $out"

echo "== starting $bin under Xvfb"
# Runs inside xvfb-run: start the game, wait for its mapped window, stop it.
# shellcheck disable=SC2016 # expanded by the shell inside xvfb-run
probe='
  "$1" >"$3" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "the game exited before showing its window" >&2
      exit 2
    fi
    window=$(xwininfo -root -tree | grep -F "\"$2\"" | awk "{ print \$1 }" | head -n 1)
    if [ -n "$window" ] && xwininfo -id "$window" | grep -q "Map State: IsViewable"; then
      echo "window $window \"$2\" is shown"
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      exit 0
    fi
    sleep 0.2
  done
  echo "no shown window named \"$2\" within 20 seconds" >&2
  kill "$pid" 2>/dev/null || true
  exit 3
'
log=$(mktemp)
status=0
(cd / && env QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1600x1000x24" bash -c "$probe" probe "$bin" "$title" "$log") ||
  status=$?
if [ "$status" -ne 0 ]; then
  echo "--- game output:" >&2
  cat "$log" >&2
  rm -f "$log"
  fail "the installed game did not show its window"
fi
rm -f "$log"

cleanup
installed=0
dpkg-query -W -f='${Status}' drobi 2>/dev/null | grep -q "ok installed" && fail "drobi is still installed"
[ ! -e "$bin" ] || fail "$bin is still there after removal"
echo "installed, played and removed $deb"
