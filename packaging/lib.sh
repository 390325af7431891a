# shellcheck shell=bash
# Sourced by the packaging scripts: how they fail, their check for the tools
# they run, and the game's facts. The script names itself in
# `checking` (as in "$checking FAILED: ...") before it sources this file.

export LC_ALL=C.UTF-8

# shellcheck disable=SC2154 # set by the script that sources this file
fail() {
  echo "$checking FAILED: $*" >&2
  exit 1
}

# Fails unless each tool named is on the path.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (run tools/install-deps.sh)"
  done
}

# Reads the game's facts as packaging/facts.cmake sets them (bash arrays
# such as drobi_title), and names the one-word ones for the scripts that
# source this file. Every script reads them so, before or after a build.
# shellcheck disable=SC2034,SC2154
load_facts() {
  local facts
  facts=$(cmake -P "$(dirname "${BASH_SOURCE[0]}")/facts.cmake") || fail "cannot read packaging/facts.cmake"
  eval "$facts"
  id=${drobi_app_id[0]}
  title=${drobi_title[0]}
  license=${drobi_license[0]}
  version=${drobi_version[0]}
}

# Reads what this release's packaging tools report that the checks let
# through (tools/releases.sh): `appstream_overrides`, the options for
# appstreamcli validate, and `lintian_suppressed`, the tags lintian leaves out.
# shellcheck disable=SC2034
release_filters() {
  local release
  # shellcheck source=tools/releases.sh source-path=SCRIPTDIR/..
  . "$(dirname "${BASH_SOURCE[0]}")/../tools/releases.sh"
  release=${this_release:-unknown}
  appstream_overrides=()
  local override
  for override in ${release_appstream_overrides[$release]:-}; do
    appstream_overrides+=("--override=$override")
  done
  lintian_suppressed=${release_lintian_suppressed[$release]:-}
}
