#!/bin/sh
# render.sh: renders the Словарик's icon at the desktop's sizes from kubyrka-slovarik.svg, which
# draws a book over the game's own icon. A developer's step: the build embeds what it leaves here.
# SPDX-License-Identifier: GPL-3.0-or-later
set -eu
cd "$(dirname "$0")"
command -v rsvg-convert >/dev/null 2>&1 || {
  echo "render.sh: needs rsvg-convert (apt-get install librsvg2-bin)" >&2
  exit 1
}
# librsvg loads pictures only from beside the drawing.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp kubyrka-slovarik.svg "$work/"
cp ../../assets/icon/kubyrka_256.png "$work/"
for size in 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$work/kubyrka-slovarik.svg" -o "kubyrka-slovarik_$size.png"
done
