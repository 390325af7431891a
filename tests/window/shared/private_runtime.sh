# shellcheck shell=bash
# Sourced by a test's driver: a private runtime folder and home for what the
# test starts, so that nothing of the user's session is read or written.
# Whichever way the driver ends, end_started (when the driver defines one)
# ends what it started, and the folder goes.
private=$(mktemp -d)
mkdir -m 700 "$private/runtime" "$private/home"
export XDG_RUNTIME_DIR=$private/runtime

end_private() {
  if declare -F end_started >/dev/null; then end_started; fi
  rm -rf "$private"
}
trap end_private EXIT
# A signal ends the driver at once, through the EXIT trap.
trap 'exit 143' TERM INT HUP
