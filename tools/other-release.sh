#!/bin/bash
# Builds this tree's plain preset on the other first-class Debian release and
# runs its tests there: Debian 13 (Qt 6.8) on a Debian 12 machine, Debian 12
# (Qt 6.4) on a Debian 13 one. The release runs in a root made from the
# Debian archive by mmdebstrap and the game's own set-up
# (tools/install-deps.sh), made once per machine and kept in a cache keyed by
# the release and the set-up's files. Each run copies the tree in afresh and
# builds it from nothing; the root is entered with the kernel's file systems
# mounted, in a mount namespace of its own that ends with the run.
#
#   other-release.sh [CTEST_ARGUMENT...]   builds, then runs ctest with these
#
# DROBI_ROOT_CACHE moves the cache. Needs root, or sudo, for the namespace.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
checking="the other release"
# shellcheck source=../packaging/lib.sh
. "$here/packaging/lib.sh"
# shellcheck source=releases.sh
. "$here/tools/releases.sh"
need_tools mmdebstrap unshare git

# The recipe's number: raise it when the root is made differently.
recipe=1
mirror=http://deb.debian.org/debian

other=""
for release in "${!release_packages[@]}"; do
  [ "$release" != "$this_release" ] && other=$release
done
[ -n "${release_packages[$this_release]+set}" ] && [ -n "$other" ] ||
  fail "Debian ${this_release:-of an unknown release} is not one of: ${!release_packages[*]}"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# The root is keyed by what its set-up installs: the set-up itself and the
# packages it takes from the game's facts.
load_facts
# shellcheck disable=SC2154 # set by load_facts
key=$( (
  echo "$recipe $other $mirror ${drobi_font_packages[*]} ${drobi_qt_translation_package[*]}"
  cat "$here/tools/install-deps.sh" "$here/tools/releases.sh"
) | sha256sum | cut -c1-16)
cache=${DROBI_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/drobi-roots}
root=$cache/$other-$key

# Runs a command in the root, with /proc, /sys, /dev and a fresh /tmp. The
# root is made a mount point of its own (a bind mount onto itself), as the
# screen-reader tests' PID namespace needs of the root it starts Orca in.
in_root() {
  local dir=$1
  shift
  $sudo unshare --mount --propagation private -- bash -euc '
    dir=$1; shift
    mount --bind "$dir" "$dir"
    mount -t proc proc "$dir/proc"
    mount --rbind /sys "$dir/sys"
    mount --rbind /dev "$dir/dev"
    mount -t tmpfs tmpfs "$dir/tmp"
    cp /etc/resolv.conf "$dir/etc/resolv.conf"
    exec chroot "$dir" env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin HOME=/root LANG=C.UTF-8 "$@"
  ' in_root "$dir" "$@"
}

# Copies the tree's files, as they stand, to /src in the root.
copy_tree() {
  local dir=$1
  $sudo rm -rf "$dir/src"
  $sudo mkdir "$dir/src"
  (cd "$here" && git ls-files -z | tar --null -T - -cf -) | $sudo tar -xf - -C "$dir/src"
}

if [ ! -d "$root" ]; then
  started=$SECONDS
  echo "other release: making a Debian $other root in $root"
  $sudo rm -rf "$root.new" "$cache/$other-"*
  $sudo mkdir -p "$cache"
  # No service starts in the root while its packages install.
  $sudo mmdebstrap --quiet --variant=minbase --include=ca-certificates \
    --customize-hook='printf "#!/bin/sh\nexit 101\n" >"$1/usr/sbin/policy-rc.d" && chmod +x "$1/usr/sbin/policy-rc.d"' \
    "$other" "$root.new" "$mirror"
  copy_tree "$root.new"
  in_root "$root.new" /src/tools/install-deps.sh >"$cache/$other-setup.log" 2>&1 ||
    fail "the set-up in the Debian $other root failed; its log: $cache/$other-setup.log"
  $sudo rm -rf "$root.new/src"
  $sudo mv "$root.new" "$root"
  echo "other release: the Debian $other root took $((SECONDS - started)) s"
fi

# Tests that do not pass on a release yet, each with its reason.
declare -A not_yet=(
  # Orca 48 speaks the language of LANG=C as "?" for every Cyrillic letter,
  # speaks a reused notification's old name, and reads the board's whole row.
  [trixie]="orca_speech|orca_beside_user_orca"
)
exclude=()
[ -n "${not_yet[$other]:-}" ] && exclude=(-E "^(${not_yet[$other]})\$")
[ ${#exclude[@]} -eq 0 ] || echo "other release: not run on Debian $other yet: ${not_yet[$other]}"

copy_tree "$root"
jobs=$(nproc)
in_root "$root" bash -euc '
  cd /src
  echo "other release: $(. /etc/os-release && echo "$PRETTY_NAME"), Qt $(qtpaths6 --qt-version)"
  ./tools/check-format.sh
  cmake --preset plain -DDROBI_BENCH=OFF >/dev/null
  cmake --build --preset plain -j "$1"
  shift
  xvfb-run -a -s "-screen 0 1600x1000x24" env QT_QPA_PLATFORM=xcb ctest --preset plain "$@"
' build "$jobs" "${exclude[@]}" "$@"
$sudo rm -rf "$root/src"
