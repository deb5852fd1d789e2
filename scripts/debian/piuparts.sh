#!/usr/bin/env bash
# piuparts.sh: piuparts on the packages of build-debian/chroot/ (scripts/debian/build.sh) in a
# clean bookworm chroot: install, remove and purge leave the system as it was; then an upgrade
# from the 0.1.0 package, built by CPack from the tree before the version was raised, with a
# player's words and settings made by the old game's Словарик, which must come through the
# upgrade unchanged and be read by the new one.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: scripts/debian/piuparts.sh   (as root)
#   KUBYRKA_OLD_COMMIT names another commit to build the old package from.
set -euo pipefail
source "$(dirname "$0")/common.sh"
[ "$(id -u)" -eq 0 ] || { echo "piuparts.sh: run as root" >&2; exit 1; }
install_packages "" piuparts debootstrap cmake dpkg-dev
cd "$debian_top"
debs=(build-debian/chroot/kubyrka*_"$debian_version"_*.deb)
[ -f "${debs[0]}" ] || { echo "piuparts.sh: no package; run scripts/debian/build.sh first" >&2; exit 1; }
work=$debian_top/build-debian/piuparts
rm -rf "$work"
mkdir -p "$work/repo" "$work/scripts"
started=$(date +%s)

# piuparts' own base system: a minimal bookworm, cached.
base=$(debian_base_tarball minbase)

# The old package, from the last tree whose version was 0.1.0, built once and cached.
old_commit=${KUBYRKA_OLD_COMMIT:-$(git log -1 --format=%H -G'project\(kubyrka VERSION 0\.1\.0' \
  -- CMakeLists.txt)^}
old_commit=$(git rev-parse "$old_commit")
old_deb=$KUBYRKA_DEBIAN_CACHE/old-$old_commit/kubyrka_0.1.0_$(dpkg --print-architecture).deb
if [ ! -s "$old_deb" ]; then
  echo "== the 0.1.0 package from $old_commit (CPack)"
  old=$work/old
  mkdir -p "$old/src"
  git archive "$old_commit" | tar -C "$old/src" -x
  cmake -S "$old/src" -B "$old/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUBYRKA_BUILD_TESTS=OFF \
    >"$old/build.log" 2>&1
  cmake --build "$old/build" -j"${KUBYRKA_JOBS:-8}" >>"$old/build.log" 2>&1 ||
    { tail -30 "$old/build.log" >&2; exit 1; }
  (cd "$old/build" && cpack -G DEB >>"$old/build.log" 2>&1)
  mkdir -p "$(dirname "$old_deb")"
  cp "$old"/build/kubyrka_0.1.0_*.deb "$old_deb"
  rm -rf "$old"
fi
cp "$old_deb" "$work/repo/"
(cd "$work/repo" && dpkg-scanpackages . /dev/null >Packages 2>/dev/null)

# The player's words and settings: made after the old package is installed, checked after the
# new one has replaced it (piuparts runs post_install after each, PIUPARTS_PHASE saying which),
# then removed, so that the purge leaves the system as it found it.
cat >"$work/scripts/post_install_kubyrka_player" <<'SCRIPT'
#!/bin/sh
set -e
player=/home/player
export LC_ALL=C.UTF-8
if [ "$PIUPARTS_PHASE" = install ]; then
  mkdir -p $player/.config/kubyrka $player/.local/share/kubyrka
  printf '[voice]\nenabled=false\nrate=0.3\n[window]\nscale=1.5\n' >$player/.config/kubyrka/kubyrka.conf
  printf '0 | Оно мяукает? | кошка | ёжик | 0 | 0 | -1\n' >/tmp/lesson.txt
  HOME=$player kubyrka-slovarik --import /tmp/lesson.txt $player/.local/share/kubyrka/Voprosy.vpr
  rm /tmp/lesson.txt
  (cd $player && find . -type f -exec sha256sum {} + | sort) >/var/tmp/kubyrka-player.sums
  echo "kubyrka: a player's words and settings made by $(kubyrka-slovarik --version)"
elif [ "$PIUPARTS_PHASE" = upgrade ]; then
  (cd $player && find . -type f -exec sha256sum {} + | sort) | cmp - /var/tmp/kubyrka-player.sums
  HOME=$player kubyrka-slovarik --print $player/.local/share/kubyrka/Voprosy.vpr | grep -q 'кошка'
  HOME=$player kubyrka-slovarik --check $player/.local/share/kubyrka/Voprosy.vpr >/dev/null
  echo "kubyrka: the words and settings came through unchanged, read by $(kubyrka-slovarik --version)"
  rm -rf $player /var/tmp/kubyrka-player.sums
fi
SCRIPT
chmod 755 "$work/scripts"/*

piuparts_run() {
  local name=$1
  shift
  echo "== piuparts: $name"
  if ! piuparts --basetgz="$base" --distribution=bookworm --mirror="$(debian_mirror) main" \
       --warn-on-debsums-errors "$@" >"$work/$name.log" 2>&1; then
    tail -40 "$work/$name.log" >&2
    echo "piuparts.sh: $name failed (build-debian/piuparts/$name.log)" >&2
    exit 1
  fi
  grep -E '^[0-9m:. ]*(PASS|INFO): (PASS|All tests)|: PASS:' "$work/$name.log" | tail -3 || true
}
piuparts_run install-remove-purge --no-upgrade-test "${debs[@]}"
piuparts_run upgrade-from-0.1.0 --no-install-purge-test --scriptsdir="$work/scripts" \
  --bindmount="$work/repo" --extra-repo="deb [trusted=yes] file://$work/repo ./" \
  build-debian/chroot/kubyrka_"$debian_version"_*.deb
kept=$(grep -h '^ *kubyrka: ' "$work/upgrade-from-0.1.0.log" | sed 's/^ *kubyrka: /  /' | sort -u)
echo "$kept"
grep -q 'came through unchanged' <<<"$kept" || { echo "piuparts.sh: the player's files were not checked" >&2
                                                 exit 1; }
echo "OK: piuparts passed ($(( $(date +%s) - started )) s)"
