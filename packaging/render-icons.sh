#!/bin/bash
# Renders the game icon's PNG sizes from the SVG. Run by hand after changing
# the SVG and commit the PNGs: the build only copies them. Needs rsvg-convert
# (librsvg2-bin) and cmake, which reads the id and sizes from facts.cmake.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

checking="icon rendering"
# shellcheck source=lib.sh
. "$here/lib.sh"
load_facts

cd "$here/icons"
for size in "${drobi_icon_sizes[@]}"; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" -o "${size}x${size}/$id.png" "$id.svg"
done
