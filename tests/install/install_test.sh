#!/usr/bin/env bash
# install_test.sh: builds the Debian package, checks its contents, dependencies, menu entry and
# metainfo, unpacks it into a throwaway root and starts the program there from the launcher in a
# fresh HOME under Xvfb: the learnt words must appear in that player's data folder.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: install_test.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null) ||
  fail "cpack did not build the package"
deb=$(ls "$work"/pkg/kubyrka_*.deb)
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dep in libqt6widgets6 libqt6gui6 libjpeg62-turbo fonts-wine; do
  grep -q "\b$dep\b" <<<"$depends" || fail "missing dependency $dep"
done
[ "$(dpkg-deb -f "$deb" Package)" = kubyrka ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/kubyrka ./usr/bin/kubyrka-launcher \
         ./usr/share/applications/org.kubyrka.Kubyrka.desktop \
         ./usr/share/metainfo/org.kubyrka.Kubyrka.metainfo.xml \
         ./usr/share/icons/hicolor/48x48/apps/org.kubyrka.Kubyrka.png \
         ./usr/share/icons/hicolor/64x64/apps/org.kubyrka.Kubyrka.png \
         ./usr/share/icons/hicolor/128x128/apps/org.kubyrka.Kubyrka.png \
         ./usr/share/icons/hicolor/256x256/apps/org.kubyrka.Kubyrka.png; do
  grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
if grep -q '^\./home\|^\./root\|Voprosy' <<<"$contents"; then fail "stray files in the package"; fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop="$root/usr/share/applications/org.kubyrka.Kubyrka.desktop"
desktop-file-validate "$desktop" || fail "desktop entry"
grep -qx 'Exec=kubyrka-launcher' "$desktop" || fail "Exec line"
grep -qx 'Categories=Game;Education;KidsGame;' "$desktop" || fail "categories"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.kubyrka.Kubyrka.metainfo.xml" ||
  fail "metainfo"
for size in 48 64 128 256; do
  file "$root/usr/share/icons/hicolor/${size}x${size}/apps/org.kubyrka.Kubyrka.png" |
    grep -q "$size x $size" || fail "icon size $size"
done

# Start it as the menu would, for a player who has never played.
home="$work/home"
mkdir -p "$home"
# Xvfb picks a free display itself and writes its number once it accepts connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=$(cat "$work/display")
[ -n "$display" ] || fail "Xvfb did not start"
env -i -C / PATH=/usr/bin:/bin HOME="$home" DISPLAY=":$display" \
  "$root/usr/bin/kubyrka-launcher" >"$work/app.log" 2>&1 &
app_pid=$!
store="$home/.local/share/kubyrka/Voprosy.vpr"
for _ in $(seq 100); do [ -e "$store" ] && break; sleep 0.2; done
[ -e "$store" ] || { cat "$work/app.log" >&2; fail "no Voprosy.vpr in the player's data folder"; }
kill -0 "$app_pid" 2>/dev/null || fail "the program did not keep running"
[ ! -e "/Voprosy.vpr" ] || fail "the store went to the wrong folder"
echo "OK: installed program started from the launcher and made $store"
