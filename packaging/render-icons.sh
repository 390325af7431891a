#!/bin/bash
# Renders the game icon's PNG sizes from the SVG. Run by hand after changing
# the SVG and commit the PNGs: the build only copies them. Needs rsvg-convert
# (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/icons"

id=io.github.drobi.drobi
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" -o "${size}x${size}/$id.png" "$id.svg"
done
