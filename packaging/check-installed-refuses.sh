#!/bin/bash
# Gives check-installed.sh trees that it must refuse: copies of a staged tree
# whose executable is a small program built with the hardening flags the
# environment gives (CXXFLAGS, LDFLAGS: distro-build.sh gives Debian's) but
# for one, or that lack a file. Each must fail, and for its own reason; the
# same program built with every flag must pass, so that each refusal is the
# missing flag's.
# Usage: packaging/check-installed-refuses.sh STAGE   (a tree check-installed.sh passes)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
checking="refusal of faulty installed trees"
# shellcheck source=lib.sh source-path=SCRIPTDIR
. "$here/lib.sh"

[ $# -eq 1 ] || fail "usage: $0 STAGE"
stage=$(cd "$1" && pwd)
need_tools c++
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A local array passed on: the stack protector guards it.
cat >"$work/stand_in.cpp" <<'CPP'
#include <cstdio>
#include <cstring>
int main(int, char** argv) {
    char name[64] = {};
    std::strncpy(name, argv[0], sizeof name - 1);
    std::puts(name);
}
CPP

# Each row: the tree | the flag added after the build's own ("-" for none) |
# a file removed from the tree ("-" for none) | what the check must say
# ("-": it must pass).
rows='
with every hardening         | -                    | -                             | -
without -z now               | -Wl,-z,lazy          | -                             | is not bound at start (-z now)
without -z relro             | -Wl,-z,norelro       | -                             | has no read-only relocations (-z relro)
not position independent     | -no-pie              | -                             | is not position independent
without the stack protector  | -fno-stack-protector | -                             | has no stack protector
with a run path              | -Wl,-rpath,/opt/lib  | -                             | carries a run path
without the manual page      | -                    | usr/share/man/man1/Drobi.1.gz | lacks /usr/share/man/man1/Drobi.1.gz
'
trim() {
  local text=${1#"${1%%[![:space:]]*}"}
  printf '%s' "${text%"${text##*[![:space:]]}"}"
}
failures=0
while IFS='|' read -r tree_is flag removed says; do
  tree_is=$(trim "$tree_is") flag=$(trim "$flag") removed=$(trim "$removed") says=$(trim "$says")
  [ -n "$tree_is" ] || continue
  tree=$work/tree
  rm -rf "$tree"
  cp -a "$stage" "$tree"
  extra=()
  [ "$flag" = - ] || extra=("$flag")
  # shellcheck disable=SC2086 # the build's flags are words
  c++ ${CXXFLAGS:-} "$work/stand_in.cpp" ${LDFLAGS:-} "${extra[@]}" -o "$tree/usr/bin/Drobi" ||
    fail "cannot build the stand-in $tree_is"
  [ "$removed" = - ] || rm "$tree/$removed"
  if out=$("$here/check-installed.sh" "$tree" 2>&1); then
    if [ "$says" != - ]; then
      echo "check-installed.sh passes a tree $tree_is" >&2
      failures=$((failures + 1))
    fi
  elif [ "$says" = - ]; then
    echo "check-installed.sh refuses the stand-in $tree_is: $out" >&2
    failures=$((failures + 1))
  elif ! grep -qF -- "$says" <<<"$out"; then
    echo "check-installed.sh refuses a tree $tree_is, but does not say it $says: $out" >&2
    failures=$((failures + 1))
  fi
done <<<"$rows"
[ "$failures" -eq 0 ] || fail "$failures trees were not judged as they must be"
echo "check-installed.sh refuses each faulty tree for its own reason"
