#!/bin/sh
# render.sh: renders Кубырка's 34 pictures, the icons and a contact sheet from the SVG sources in src/.
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A developer's step: the build only embeds what this leaves in pictures/ and icon/.
#   pictures/<name>.jpg   baseline JPEGs at the stored sizes of the screens' layout, and beside each
#                         <name>@2x.jpg and <name>@3x.jpg, the same composition at twice and three times
#   icon/kubyrka.png      89 x 120 window and program icon; icon/kubyrka_<n>.png square desktop icons,
#                         the small drawing (face and curl) at 16, 22, 24 and 32, the full one from 48
#   contact_sheet.jpg     every picture as drawn at each of its places, labelled; contact_sheet@2x.jpg at 2x
#   src/measured.txt      the host's roundness and size as measured at every place
# It fails, naming the picture, when a file is not exactly its size, when anything but the background
# lies within 3 px of an edge as drawn on screen, or when the host comes out of round where it is drawn.
set -eu
export PYTHONDONTWRITEBYTECODE=1
cd "$(dirname "$0")"

missing=""
need() { command -v "$1" >/dev/null 2>&1 || missing="$missing $2"; }
need python3 python3
need rsvg-convert librsvg2-bin
need cjpeg libjpeg-turbo-progs
need pngtopnm netpbm
if [ -n "$missing" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  $sudo apt-get install -y $missing
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The scenes must be exactly the pictures the build embeds.
sed -n '/set(KUBYRKA_PICTURES/,/CACHE INTERNAL/p' CMakeLists.txt | tr ' ' '\n' \
  | grep -E '^(Img|Image)' | sort >"$work/wanted"
python3 src/scenes.py --list | cut -d' ' -f1 | sort >"$work/have"
if ! cmp -s "$work/wanted" "$work/have"; then
  echo "render.sh: scenes.py and CMakeLists.txt name different pictures:" >&2
  diff "$work/wanted" "$work/have" >&2 || true
  exit 1
fi

# Only what scenes.py writes now: a picture renamed or split leaves no stale source behind.
rm -f src/svg/*.svg
python3 src/scenes.py --probes "$work/probe" src/svg
# Renders, checks (sizes, edges, the host's roundness where it is drawn) and only then replaces the files.
python3 src/render.py src/svg "$work/probe" "$work" pictures
rsvg-convert -w 89 -h 120 src/svg/icon_kubyrka.svg -o icon/kubyrka.png
for n in 16 22 24 32; do
  rsvg-convert -w "$n" -h "$n" "src/svg/icon_small_$n.svg" -o "icon/kubyrka_$n.png"
done
for n in 48 64 128 256; do
  rsvg-convert -w "$n" -h "$n" src/svg/icon_square.svg -o "icon/kubyrka_$n.png"
done

# The contact sheet: every picture as drawn at each of its places, at 1x and at 2x.
for k in 1 2; do
  python3 src/contact_sheet.py "$(pwd)/pictures" "$k" "$work/contact_sheet_$k.svg"
  rsvg-convert -b '#EFEFEF' -z "$k" "$work/contact_sheet_$k.svg" | pngtopnm \
    | cjpeg -quality 85 -optimize -outfile "$work/contact_sheet_$k.jpg"
done
mv "$work/contact_sheet_1.jpg" contact_sheet.jpg
mv "$work/contact_sheet_2.jpg" contact_sheet@2x.jpg
rm -f contact_sheet.png
cp "$work/report.txt" src/measured.txt
echo "render.sh: $(ls pictures/*.jpg | wc -l) picture files, $(ls icon/*.png | wc -l) icons, contact_sheet.jpg, contact_sheet@2x.jpg"
