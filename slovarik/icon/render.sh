#!/bin/sh
# render.sh: makes the Словарик's icon: kubyrka-slovarik.svg, the game's own drawing
# (assets/src/svg/icon_square.svg) with the open book of book.svg over it, self-contained for the
# desktop's scalable icons, and the PNGs from 48 to 256 px from it; the four smallest, 16, 22, 24
# and 32 px, are a drawing of their own for their pixels (assets/src/svg/slovarik_small_<n>.svg,
# drawn by assets/src/scenes.py as the game's small icon is: the face over an open book).
# Run assets/render.sh first. A developer's step: the build installs and embeds what it leaves here.
# SPDX-License-Identifier: GPL-3.0-or-later
set -eu
cd "$(dirname "$0")"
command -v rsvg-convert >/dev/null 2>&1 || {
  echo "render.sh: needs rsvg-convert (apt-get install librsvg2-bin)" >&2
  exit 1
}
# The inside of an SVG file: what lies between its <svg ...> tag and </svg>, comments left out.
inside() {
  tr '\n' ' ' <"$1" | sed -e 's/<!--[^>]*-->//g' -e 's/^.*<svg[^>]*>//' -e 's|</svg>.*$||'
}

# compose SIZE BOOK X Y SCALE OUT: the game's icon SIZE px square at the top left of a 256 px
# square, the book at X, Y, SCALE times its size.
compose() {
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<!-- kubyrka-slovarik.svg: the Словарик'"'"'s icon, Кубырка with an open book of words; made by render.sh from the game'"'"'s icon_square.svg and book.svg, do not edit. -->'
    echo '<!-- SPDX-License-Identifier: CC-BY-SA-4.0 -->'
    echo '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
    echo "<svg x=\"0\" y=\"0\" width=\"$1\" height=\"$1\" viewBox=\"-162 -181 324 324\">"
    inside ../../assets/src/svg/icon_square.svg
    echo '</svg>'
    echo "<g transform=\"translate($3 $4) scale($5)\">"
    inside "$2"
    echo '</g>'
    echo '</svg>'
  } >"$6"
}

compose 256 book.svg 160 168 0.75 kubyrka-slovarik.svg
for size in 16 22 24 32; do
  rsvg-convert -w "$size" -h "$size" "../../assets/src/svg/slovarik_small_$size.svg" -o "kubyrka-slovarik_$size.png"
done
for size in 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" kubyrka-slovarik.svg -o "kubyrka-slovarik_$size.png"
done
