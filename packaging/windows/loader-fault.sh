# shellcheck shell=bash
# Wine's own Linux side can fail as a Windows program ends: glibc's loader
# stops Wine's process in its exit handlers with "Inconsistency detected by
# ld.so: dl-fini.c ... _dl_fini: Assertion ... failed" and exit code 127,
# rarely (none in thousands of runs of one test, once in a whole suite). The
# program had ended by then, but its own exit code is lost, so what it did is
# unknown: it is run once more, never reported as passed or failed.
# Sourced by the scripts that run the game's programs under Wine.

# loader_fault STATUS ERRORS: whether an exit with STATUS, whose error output
# is being written to the file ERRORS, was that failure of Wine's.
loader_fault() {
  [ "$1" -eq 127 ] || return 1
  # The error output may still be on its way to the file: wait a little.
  local _
  for _ in $(seq 20); do
    grep -q '^Inconsistency detected by ld\.so: dl-fini\.c' "$2" && return 0
    sleep 0.1
  done
  return 1
}
