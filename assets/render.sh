#!/bin/sh
# render.sh: renders Кубырка's 31 pictures, the icon and a contact sheet from the SVG sources in src/.
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A developer's step: the build only embeds what this leaves in pictures/ and icon/.
#   pictures/<name>.jpg   baseline JPEGs at the stored sizes of the screens' layout
#   icon/kubyrka.png      89 x 120 window and program icon; icon/kubyrka_<n>.png square desktop icons
#   contact_sheet.png     every picture labelled with its file name, for review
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

python3 src/scenes.py src/svg

python3 src/scenes.py --list | while read -r name w h; do
  rsvg-convert -b '#EFEFEF' -w "$w" -h "$h" "src/svg/$name.svg" -o "$work/$name.png"
  # cjpeg writes a sequential (baseline) JPEG unless told -progressive; 1x1 sampling keeps the outlines crisp.
  pngtopnm "$work/$name.png" | cjpeg -quality 92 -sample 1x1 -optimize -baseline -outfile "$work/$name.jpg"
  got=$(djpeg "$work/$name.jpg" | pnmfile | sed 's/.*, \([0-9]*\) by \([0-9]*\).*/\1 \2/')
  if [ "$got" != "$w $h" ]; then
    echo "render.sh: $name came out $got, not $w $h" >&2
    exit 1
  fi
  mv "$work/$name.jpg" "pictures/$name.jpg"
done

rsvg-convert -w 89 -h 120 src/svg/icon_kubyrka.svg -o icon/kubyrka.png
for n in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$n" -h "$n" src/svg/icon_square.svg -o "icon/kubyrka_$n.png"
done

python3 src/contact_sheet.py pictures "$work/contact_sheet.svg"
rsvg-convert -b '#EFEFEF' "$work/contact_sheet.svg" -o contact_sheet.png
echo "render.sh: $(ls pictures/*.jpg | wc -l) pictures, $(ls icon/*.png | wc -l) icons, contact_sheet.png"
