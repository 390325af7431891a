# shellcheck shell=bash
# Sourced by the build-deps.sh scripts, which build what Debian lacks for
# another platform from Debian's own source packages: the packages' sources,
# fetched through a private apt configuration, and the build of one source
# folder into the prefix, in a cache folder per key. The sourcing script sets
# `jobs` and `cmake_common` (the options every build gets, such as the
# toolchain); cache_begin sets `dir` (the key's cache folder) and `prefix`.
#
#   source_of PACKAGE          the source package and version of this
#                              release's binary PACKAGE, as NAME=VERSION
#   cache_begin CACHE KEY MODE SOURCE...
#                              ends the script with the prefix printed when
#                              the key is built (MODE --print-prefix: fails
#                              when it is not); else readies its build, the
#                              SOURCEs unpacked in $dir/src
#   cache_end                  marks the key built, prints the prefix
#   fetch_sources SOURCE...    unpacks each NAME=VERSION into $dir/src
#   cmake_build NAME FOLDER OPTION...
#                              configures, builds and installs FOLDER into
#                              $prefix, its log in $dir/build/NAME.log
# shellcheck disable=SC2154 # jobs, cmake_common: the sourcing script's

log() { echo "build-deps: $*" >&2; }

source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }

cache_begin() {
  local cache=$1 key=$2 mode=$3
  shift 3
  dir=$cache/$key
  prefix=$dir/prefix
  if [ "$mode" = --print-prefix ]; then
    [ -e "$dir/done" ] || { echo "not built: $prefix" >&2; exit 1; }
    echo "$prefix"
    exit 0
  fi
  if [ -e "$dir/done" ]; then
    echo "$prefix"
    exit 0
  fi
  mkdir -p "$dir"
  # One build at a time for each key.
  exec 9>"$dir/lock"
  flock 9
  [ -e "$dir/done" ] && { echo "$prefix"; exit 0; }
  log "cache $dir"
  rm -rf "$dir/build" "$prefix"
  mkdir -p "$dir/build" "$prefix"
  # The sources stay until everything is built: a build that stopped is
  # retried without fetching again.
  if [ ! -e "$dir/src/fetched" ]; then
    rm -rf "$dir/src"
    log "fetching $*"
    fetch_sources "$@"
    touch "$dir/src/fetched"
  fi
}

cache_end() {
  rm -rf "$dir/build" "$dir/src" "$dir/apt"
  touch "$dir/done"
  echo "$prefix"
}

# The machine's sources as deb-src, with their own lists, so the machine's
# apt set-up is neither read for sources nor changed.
fetch_sources() {
  local apt=$dir/apt
  rm -rf "$apt" && mkdir -p "$apt/sources" "$apt/lists/partial" "$apt/cache/archives/partial"
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] && sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt/sources/$(basename "$file")"
  done
  if [ -s /etc/apt/sources.list ]; then
    sed -n 's/^deb\s/deb-src /p' /etc/apt/sources.list >"$apt/sources/machine.list"
  fi
  local options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/sources"
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
  apt-get "${options[@]}" -qq update
  mkdir -p "$dir/src"
  local source name version
  for source in "$@"; do
    name=${source%%=*} version=${source#*=}
    version=${version#*:} # no epoch in the files' names
    # A mirror may lack a package's .dsc, which only lists the files that apt
    # checks against the Sources index anyway: the package is then unpacked
    # as dpkg-source unpacks a "3.0 (quilt)" one, Debian's tarball over the
    # upstream one and Debian's patches applied in their order.
    if ! (cd "$dir/src" && apt-get "${options[@]}" -qq source --download-only "$source"); then
      if [ ! -e "$dir/src/${name}_$version.debian.tar.xz" ] || ! ls "$dir/src/${name}_${version%-*}".orig.tar.* >/dev/null; then
        log "cannot fetch $source"
        exit 1
      fi
      log "no .dsc of $source in the archive: unpacking its tarballs"
      unpack_quilt "$dir/src/$name-${version%-*}" "$dir/src/${name}_${version%-*}".orig.tar.* \
        "$dir/src/${name}_$version.debian.tar.xz"
      continue
    fi
    (cd "$dir/src" && dpkg-source --no-check -x "${name}_$version.dsc" >/dev/null)
  done
}

# unpack_quilt FOLDER ORIG_TARBALL DEBIAN_TARBALL
unpack_quilt() {
  local folder=$1 patches
  mkdir -p "$folder"
  tar -xf "$2" -C "$folder" --strip-components=1
  tar -xf "$3" -C "$folder"
  patches=$folder/debian/patches
  [ -e "$patches/series" ] || return 0
  sed -e 's/#.*//' -e '/^\s*$/d' "$patches/series" | while read -r patch level; do
    patch -d "$folder" -s -f "${level:--p1}" <"$patches/$patch"
  done
}

cmake_build() {
  local name=$1 source=$2
  shift 2
  local log=$dir/build/$name.log
  if ! { cmake -S "$source" -B "$dir/build/$name" -G Ninja "${cmake_common[@]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
    cmake --build "$dir/build/$name" -j "$jobs" &&
    cmake --install "$dir/build/$name"; } >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    log "building $name failed; its log: $log"
    exit 1
  fi
}
