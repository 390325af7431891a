#!/bin/bash
# The one place where a run under Wine is tried again. Wine's own Linux side
# can fail as a Windows program ends: glibc's loader stops Wine's process in
# its exit handlers with "Inconsistency detected by ld.so: dl-fini.c ...
# _dl_fini: Assertion ... failed" and exit code 127, rarely (none in
# thousands of runs of one test, once in a whole suite). The program had
# ended by then, but its own exit code is lost, so what it did is unknown:
# a command that failed while Wine said so runs once more, never reported
# as passed or failed on that run.
# Usage: again-after-loader-fault.sh COMMAND [ARGUMENT]...
#   (a test run by wine-run.sh, a silent install, a whole play of the game)
set -uo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENT]..." >&2
  exit 2
fi
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
# The command dies with this script, whatever kills it (ctest's timeout
# kills only the process it started).
setpriv --pdeathsig KILL "$@" 2> >(tee "$errors" >&2)
status=$?
[ "$status" -eq 0 ] && exit 0
# The error output may still be on its way to the file: wait a little.
for _ in $(seq 20); do
  if grep -q '^Inconsistency detected by ld\.so: dl-fini\.c' "$errors"; then
    echo "again-after-loader-fault.sh: Wine failed as a program ended, before its exit code was known: running $1 once more" >&2
    exec setpriv --pdeathsig KILL "$@"
  fi
  sleep 0.1
done
exit "$status"
