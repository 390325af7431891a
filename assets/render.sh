#!/bin/sh
# Renders the six car pictures from the scenes in scenes/ with POV-Ray,
# encodes them with libjpeg-turbo's cjpeg and rebuilds contact-sheet.png.
# Usage: assets/render.sh [name ...]   (default: all six cars)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
cd "$here"

missing=""
command -v povray >/dev/null 2>&1 || missing="$missing povray"
command -v cjpeg >/dev/null 2>&1 || missing="$missing libjpeg-turbo-progs"
command -v montage >/dev/null 2>&1 || missing="$missing imagemagick"
if [ -n "$missing" ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y $missing
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# car  file  width  height  jpeg mode; a picture and its scene are named
# after the file
cars=$(grep -v '^#' car_pictures.txt)
names=$(echo "$cars" | while read -r _ file _; do printf '%s ' "${file%.jpg}"; done)

wanted=${*:-$names}

echo "$cars" | while read -r _ file width height mode; do
    name=${file%.jpg}
    case " $wanted " in *" $name "*) ;; *) continue ;; esac
    echo "rendering $name ${width}x${height} ($mode)"
    povray -D -V +L"$here/scenes" +I"$here/scenes/$name.pov" +O"$tmp/$name.ppm" +FP \
        +W"$width" +H"$height" +Q9 +A0.1 +AM2 +R3 2>"$tmp/$name.log" ||
        { cat "$tmp/$name.log" >&2; exit 1; }
    if [ "$mode" = progressive ]; then
        cjpeg -quality 90 -optimize -progressive -outfile "$name.jpg" "$tmp/$name.ppm"
    else
        cjpeg -quality 90 -optimize -outfile "$name.jpg" "$tmp/$name.ppm"
    fi
done

# Contact sheet: every picture stretched to the two sizes the game shows it
# at (105x80 in the shop list, 353x201 in the detail view).
for name in $names; do
    convert "$name.jpg" -resize '105x80!' "$tmp/small-$name.png"
    convert "$name.jpg" -resize '353x201!' "$tmp/large-$name.png"
done
cd "$tmp"
montage $(for name in $names; do echo "small-$name.png"; done) -tile 6x1 -geometry +10+10 -background '#e8e8e8' small.png
montage $(for name in $names; do echo "large-$name.png"; done) -tile 3x2 -geometry +10+10 -background '#e8e8e8' large.png
convert small.png large.png -background '#e8e8e8' -gravity center -append -strip \
    -define png:exclude-chunks=date,time "$here/contact-sheet.png"
echo "done"
