#!/usr/bin/env bash
# reproducible.sh: builds the Debian packages twice, as differently as one machine allows (another
# folder at another depth, another time zone, locale and umask, a minute or more apart) and checks
# that every .deb is byte for byte the same; then that neither build's folder appears in any file
# of the packages, and runs lintian --pedantic on the first build's .changes (source and
# binaries): no error and no warning.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: scripts/debian/reproducible.sh
#   Builds in build-debian/reproducible/ on this machine, with its Build-Depends installed (the
#   tests run by scripts/test.sh, so both builds leave them out: nocheck). On a difference it
#   writes diffoscope's report beside the packages.
set -euo pipefail
source "$(dirname "$0")/common.sh"
install_packages "" debhelper dpkg-dev lintian diffoscope-minimal
cd "$debian_top"
# The Build-Depends this machine lacks (the tests' are not needed: both builds leave them out).
unmet=$(dpkg-checkbuilddeps -Pnocheck 2>&1 | sed -n 's/.*Unmet build dependencies: //p' |
        sed 's/([^)]*)//g; s/|[^ ]*//g; s/:[a-z0-9]*//g')
# shellcheck disable=SC2086
[ -z "$unmet" ] || install_packages "" $unmet
work=$debian_top/build-debian/reproducible
rm -rf "$work"
mkdir -p "$work"
jobs=${KUBYRKA_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}

# The tree as it is now, so that both builds build the same sources.
debian_copy_tree "$work/tree"

# build NAME FOLDER TZ LOCALE UMASK KIND: one build (dpkg-buildpackage KIND) of the tree, copied
#   into FOLDER.
build() {
  local name=$1 folder=$2 tz=$3 locale=$4 mask=$5 kind=$6
  local src=$folder/kubyrka-$debian_version
  echo "== build $name: $src, TZ=$tz, LC_ALL=$locale, umask $mask, $(date -u +%H:%M:%S)"
  # Copied afresh under the build's umask, so that the files' times and modes differ too.
  (umask "$mask" && mkdir -p "$src" && cp -R "$work/tree/." "$src" && cd "$src" &&
   env TZ="$tz" LC_ALL="$locale" LANG="$locale" DEB_BUILD_OPTIONS="nocheck parallel=$jobs" \
     dpkg-buildpackage -us -uc "$kind" -Pnocheck) >"$work/$name.log" 2>&1 ||
    { tail -40 "$work/$name.log" >&2; echo "reproducible.sh: build $name failed" >&2; exit 1; }
}

# A locale other than C in the second build, where the machine has one.
second_locale=C.UTF-8
locale -a 2>/dev/null | grep -qx 'ru_RU.utf8' && second_locale=ru_RU.UTF-8
started=$(date +%s)
build first "$work/a" UTC C.UTF-8 022 -F
first_done=$(date +%s)
# A minute apart at least, so that any time stamp of the build's own would differ.
wait_for=$(( started + 61 - $(date +%s) ))
[ "$wait_for" -le 0 ] || sleep "$wait_for"
build second "$work/b/a/much/deeper/folder" Pacific/Kiritimati "$second_locale" 002 -b
second_done=$(date +%s)

status=0
for deb in "$work"/a/*.deb; do
  name=$(basename "$deb")
  other=$work/b/a/much/deeper/folder/$name
  if [ ! -f "$other" ]; then
    echo "FAIL: the second build made no $name"; status=1
  elif cmp -s "$deb" "$other"; then
    echo "same: $name $(sha256sum "$deb" | cut -c1-16) ($(stat -c %s "$deb") bytes)"
  else
    echo "FAIL: $name differs (diffoscope: build-debian/reproducible/$name.diffoscope.txt)"
    diffoscope --text "$work/$name.diffoscope.txt" "$deb" "$other" >/dev/null 2>&1 || true
    head -40 "$work/$name.diffoscope.txt"
    status=1
  fi
done

# No build folder in any file of the packages (the debug symbols' paths included).
for deb in "$work"/a/*.deb; do
  rm -rf "$work/unpacked"
  dpkg-deb -x "$deb" "$work/unpacked"
  for folder in "$work/a" "$work/b"; do
    found=$(grep -rlaF "$folder" "$work/unpacked" | sed "s|^$work/unpacked||" || true)
    [ -z "$found" ] || { echo "FAIL: $(basename "$deb") holds the build folder $folder in: $found"
                         status=1; }
  done
done
rm -rf "$work/unpacked"

changes=$(ls "$work"/a/kubyrka_"$debian_version"_*.changes)
echo "== lintian --pedantic $(basename "$changes")"
lintian --pedantic --info "$changes" 2>&1 | tee "$work/lintian.txt" || true
if grep -E '^(E|W): ' "$work/lintian.txt" >/dev/null; then echo "FAIL: lintian"; status=1; fi
echo "builds: $((first_done - started)) s and $((second_done - first_done)) s (with the wait)"
[ "$status" -eq 0 ] && echo "OK: two builds, the same bytes; lintian clean"
exit "$status"
