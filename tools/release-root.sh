# shellcheck shell=bash
# Sourced: a root of the other first-class Debian release (or of any release
# of tools/releases.sh), made from the Debian archive by mmdebstrap and the
# game's own set-up (tools/install-deps.sh), once per machine, and kept in a
# cache keyed by the release and the set-up's files. The sourcing script sets
# `here` (the tree) and `checking`, and has sourced packaging/lib.sh and
# tools/releases.sh.
#
#   other_release              the release that is not this machine's
#   release_root RELEASE       sets `root`, making the root when missing
#   copy_tree DIR              the tree's files, as they stand, to DIR/src
#   in_root DIR COMMAND...     runs COMMAND in the root DIR
#
# `root_binds` (an array of absolute paths) are mounted at the same paths in
# the root while COMMAND runs, for what must outlive the run (a cache, a
# build). DROBI_ROOT_CACHE moves the cache. Needs root, or sudo.

# The recipe's number: raise it when the root is made differently.
root_recipe=1
root_mirror=http://deb.debian.org/debian
root_binds=()

root_sudo=""
[ "$(id -u)" -ne 0 ] && root_sudo="sudo"

other_release() {
  local release
  [ -n "${release_packages[$this_release]+set}" ] ||
    fail "Debian ${this_release:-of an unknown release} is not one of: ${!release_packages[*]}"
  for release in "${!release_packages[@]}"; do
    if [ "$release" != "$this_release" ]; then echo "$release"; fi
  done
}

# Runs a command in the root, with /proc, /sys, /dev and a fresh /tmp, in a
# mount namespace of its own that ends with the command. The root is made a
# mount point of its own (a bind mount onto itself), as the screen-reader
# tests' PID namespace needs of the root it starts Orca in.
in_root() {
  local dir=$1
  shift
  $root_sudo unshare --mount --propagation private -- bash -euc '
    dir=$1 binds=$2; shift 2
    mount --bind "$dir" "$dir"
    mount -t proc proc "$dir/proc"
    mount --rbind /sys "$dir/sys"
    mount --rbind /dev "$dir/dev"
    mount -t tmpfs tmpfs "$dir/tmp"
    for bind in $binds; do
      mkdir -p "$dir$bind"
      mount --bind "$bind" "$dir$bind"
    done
    cp /etc/resolv.conf "$dir/etc/resolv.conf"
    exec chroot "$dir" env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin HOME=/root LANG=C.UTF-8 "$@"
  ' in_root "$dir" "${root_binds[*]}" "$@"
}

copy_tree() {
  local dir=$1
  $root_sudo rm -rf "$dir/src"
  $root_sudo mkdir "$dir/src"
  (cd "$here" && git ls-files -z | tar --null -T - -cf -) | $root_sudo tar -xf - -C "$dir/src"
}

release_root() {
  local release=$1 key cache started
  need_tools mmdebstrap unshare git
  # The root is keyed by what its set-up installs: the set-up itself and
  # the packages it takes from the game's facts.
  load_facts
  # shellcheck disable=SC2154 # set by load_facts
  key=$( (
    echo "$root_recipe $release $root_mirror ${drobi_font_packages[*]} ${drobi_qt_translation_package[*]}"
    cat "$here/tools/install-deps.sh" "$here/tools/releases.sh"
  ) | sha256sum | cut -c1-16)
  cache=${DROBI_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/drobi-roots}
  root=$cache/$release-$key
  [ -d "$root" ] && return 0

  # One maker at a time: ./test.sh makes the root in the background for
  # Windows' Qt while the suites before the other release's run.
  mkdir -p "$cache"
  local lock
  exec {lock}>>"$cache/$release.lock"
  flock "$lock"
  if [ -d "$root" ]; then
    flock -u "$lock"
    return 0
  fi
  started=$SECONDS
  echo "$checking: making a Debian $release root in $root"
  $root_sudo rm -rf "$root.new" "$cache/$release-"*/
  # No service starts in the root while its packages install.
  $root_sudo mmdebstrap --quiet --variant=minbase --include=ca-certificates \
    --customize-hook='printf "#!/bin/sh\nexit 101\n" >"$1/usr/sbin/policy-rc.d" && chmod +x "$1/usr/sbin/policy-rc.d"' \
    "$release" "$root.new" "$root_mirror"
  copy_tree "$root.new"
  in_root "$root.new" /src/tools/install-deps.sh >"$cache/$release-setup.log" 2>&1 ||
    fail "the set-up in the Debian $release root failed; its log: $cache/$release-setup.log"
  $root_sudo rm -rf "$root.new/src"
  $root_sudo mv "$root.new" "$root"
  flock -u "$lock"
  echo "$checking: the Debian $release root took $((SECONDS - started)) s"
}
