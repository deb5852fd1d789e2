#!/usr/bin/env bash
# install_test.sh: builds the Debian package, checks its contents, dependencies, menu entry and
# metainfo, unpacks it into a throwaway root and starts the program there from the launcher in a
# fresh HOME under Xvfb: the learnt words must appear in that player's data folder.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: install_test.sh <build folder>
set -euo pipefail
build=$1
. "$(dirname "$(readlink -f "$0")")/../common/xvfb.sh" || exit 1
work=$(mktemp -d)
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  xvfb_stop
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
sizes="16 22 24 32 48 64 128 256"
slovarik_sizes="16 22 24 32 48 64 128 256"
for f in ./usr/bin/kubyrka ./usr/bin/kubyrka-launcher \
         ./usr/share/applications/org.kubyrka.Kubyrka.desktop \
         ./usr/share/metainfo/org.kubyrka.Kubyrka.metainfo.xml \
         $(for size in $sizes; do echo "./usr/share/icons/hicolor/${size}x${size}/apps/org.kubyrka.Kubyrka.png"; done) \
         ./usr/share/icons/hicolor/scalable/apps/org.kubyrka.Kubyrka.svg \
         ./usr/share/doc/kubyrka/copyright ./usr/share/doc/kubyrka/changelog.gz \
         ./usr/share/man/man6/kubyrka.6.gz ./usr/share/man/man6/kubyrka-launcher.6.gz \
         ./usr/share/man/ru/man6/kubyrka.6.gz ./usr/share/man/ru/man6/kubyrka-launcher.6.gz \
         ./usr/share/man/ru/man1/kubyrka-slovarik.1.gz ./usr/share/doc/kubyrka/README.md \
         ./usr/share/kubyrka/screenshots/greeting.png \
         ./usr/share/kubyrka/screenshots/question@2x.png \
         ./usr/bin/kubyrka-slovarik ./usr/share/man/man1/kubyrka-slovarik.1.gz \
         ./usr/share/applications/org.kubyrka.Kubyrka.Slovarik.desktop \
         $(for size in $slovarik_sizes; do echo "./usr/share/icons/hicolor/${size}x${size}/apps/org.kubyrka.Kubyrka.Slovarik.png"; done) \
         ./usr/share/icons/hicolor/scalable/apps/org.kubyrka.Kubyrka.Slovarik.svg; do
  grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
if grep -q '^\./home\|^\./root\|Voprosy' <<<"$contents"; then fail "stray files in the package"; fi

# A clean removal: every file lies under /usr and belongs to dpkg alone, no configuration file is
# left behind by "apt-get remove", and no maintainer script makes files dpkg does not know of.
if grep -v '^\./$\|^\./usr/' <<<"$contents"; then fail "files outside /usr"; fi
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || fail "control archive holds more than control and md5sums: $control"

# Debian's own checks: no lintian error or warning, and no hardening tag at any level.
lintian_out=$(lintian --pedantic --info "$deb" 2>/dev/null) || true
echo "${lintian_out:-lintian: no tags}"
if grep -E '^(E|W): |hardening-' <<<"$lintian_out" >/dev/null; then fail "lintian"; fi
changelog_version=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/kubyrka/changelog.gz |
  gunzip | dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$(dpkg-deb -f "$deb" Version)" ] ||
  fail "the changelog's newest version $changelog_version is not the package's"

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop="$root/usr/share/applications/org.kubyrka.Kubyrka.desktop"
desktop-file-validate "$desktop" || fail "desktop entry"
grep -qx 'Exec=kubyrka-launcher' "$desktop" || fail "Exec line"
grep -qx 'Categories=Game;Education;KidsGame;' "$desktop" || fail "categories"
grep -qx 'X-GNOME-SingleWindow=true' "$desktop" || fail "X-GNOME-SingleWindow"
grep -q '^Keywords=[A-Za-z;]*$' "$desktop" || fail "Keywords must hold the English words alone"
grep -q '^Keywords\[ru\]=слова;' "$desktop" || fail "Keywords[ru]"
grep -qx 'Actions=slovarik;' "$desktop" || fail "no Словарик action in the game's entry"
grep -qx 'Exec=kubyrka-slovarik' "$desktop" || fail "the Словарик action's Exec line"
slovarik_desktop="$root/usr/share/applications/org.kubyrka.Kubyrka.Slovarik.desktop"
desktop-file-validate "$slovarik_desktop" || fail "the Словарик's desktop entry"
grep -qx 'Categories=Education;' "$slovarik_desktop" || fail "the Словарик's categories"
grep -qx 'Name\[ru\]=Словарик Кубырки' "$slovarik_desktop" || fail "the Словарик's Russian name"
grep -q '^Comment\[ru\]=' "$slovarik_desktop" || fail "the Словарик's Russian comment"
for size in $slovarik_sizes; do
  file "$root/usr/share/icons/hicolor/${size}x${size}/apps/org.kubyrka.Kubyrka.Slovarik.png" |
    grep -q "$size x $size" || fail "the Словарик's icon size $size"
done
# The scalable icon stands alone: no picture of its own beside it to load.
slovarik_svg=$root/usr/share/icons/hicolor/scalable/apps/org.kubyrka.Kubyrka.Slovarik.svg
grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$slovarik_svg" || fail "the Словарик's scalable icon"
if grep -q 'href=' "$slovarik_svg"; then fail "the Словарик's scalable icon refers to another file"; fi
# Pedantic validation; the one remark that stays is the capital K of the component id, which
# the desktop entry, the icons and the window's identity share.
metainfo=$root/usr/share/metainfo/org.kubyrka.Kubyrka.metainfo.xml
appstream_out=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1) ||
  { echo "$appstream_out"; fail "metainfo"; }
if grep -E '^[EWIP]: ' <<<"$appstream_out" | grep -v ' cid-contains-uppercase-letter '; then
  fail "appstreamcli validate --pedantic"
fi
grep -q '<release version="'"$(dpkg-deb -f "$deb" Version)"'"' "$metainfo" ||
  fail "no release entry in the metainfo for this version"
grep -q '<svg xmlns="http://www.w3.org/2000/svg"' \
  "$root/usr/share/icons/hicolor/scalable/apps/org.kubyrka.Kubyrka.svg" || fail "scalable icon"
for size in $sizes; do
  file "$root/usr/share/icons/hicolor/${size}x${size}/apps/org.kubyrka.Kubyrka.png" |
    grep -q "$size x $size" || fail "icon size $size"
done

# Start it as the menu would, for a player who has never played.
home="$work/home"
mkdir -p "$home/.config/kubyrka"
# Silent, as every test but the voice's own (the menu's start takes no --no-voice, so the
# setting does it): no speech service is contacted.
printf '[voice]\nenabled=false\n' >"$home/.config/kubyrka/kubyrka.conf"
xvfb_start 1024x768 "$work" || fail "Xvfb did not start"
env -i -C / PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" \
  "$root/usr/bin/kubyrka-launcher" >"$work/app.log" 2>&1 &
app_pid=$!
store="$home/.local/share/kubyrka/Voprosy.vpr"
for _ in $(seq 100); do [ -e "$store" ] && break; sleep 0.2; done
[ -e "$store" ] || { cat "$work/app.log" >&2; fail "no Voprosy.vpr in the player's data folder"; }
kill -0 "$app_pid" 2>/dev/null || fail "the program did not keep running"
[ ! -e "/Voprosy.vpr" ] || fail "the store went to the wrong folder"
# The Словарик reads the same store from its command line, without a display, while the game
# holds it.
check=$(env -i -C / PATH=/usr/bin:/bin HOME="$home" "$root/usr/bin/kubyrka-slovarik" --check "$store") ||
  fail "kubyrka-slovarik --check: $check"
grep -q 'дерево цело' <<<"$check" || fail "kubyrka-slovarik --check said: $check"
env -i -C / PATH=/usr/bin:/bin HOME="$home" "$root/usr/bin/kubyrka-slovarik" --version |
  grep -qx "kubyrka-slovarik $(dpkg-deb -f "$deb" Version)" || fail "kubyrka-slovarik --version"
echo "OK: installed program started from the launcher and made $store"
